#include "optionsmenubtn.h"
#include "setlanguage.h"
#include "testmain.h"
#include "usersession.h"

// The main window as a whole: resized by its corner, maximised and restored, switched to the other language
// meanwhile, the EQ mode switched, and its output map reset. After each, every panel shows the unit in its place.
class TestE2eWindow : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void resizedByTheCorner();
    void maximisedSwitchedAndRestored();
    void eqModeSwitchedAndBack();
    void outputMapReset_data();
    void outputMapReset();

private:
    void switchLanguage(int language);

    std::unique_ptr<UserSession> s;
};

namespace
{
constexpr int english = 1;
constexpr int chinese = 2;
} // namespace

void TestE2eWindow::init()
{
    s = std::make_unique<UserSession>();
    QVERIFY(s->plugIn());
}

void TestE2eWindow::cleanup()
{
    s.reset();
    SetLanguage::instance()->setLanguage(chinese);
}

void TestE2eWindow::switchLanguage(int language)
{
    auto *options = s->find<OptionsMenuBtn>(QStringLiteral("QB_Option_Menu"));
    QAction *entry = options->menu()->actions().at(4)->menu()->actions().at(language == english ? 1 : 0);
    s->chooseFromMenu(options, [entry](QAction *action) { return action == entry; });
    QCOMPARE(SetLanguage::instance()->currentLanguage(), language);
}

// A drag on the bottom right corner makes the window larger; the graph and the panels follow.
void TestE2eWindow::resizedByTheCorner()
{
    const UnitImage before = s->unitImage();
    QWidget *window = s->window.get();
    const QSize start = window->size();
    const QPoint corner(start.width() - 2, start.height() - 2);
    UserSession::drag(window, corner, corner + QPoint(150, 90));
    QVERIFY(window->width() > start.width() + 100 && window->height() > start.height() + 50);
    s->checkStep(before);
}

// Maximised, then the language switched: the maximise button says in the new language what it does next.
void TestE2eWindow::maximisedSwitchedAndRestored()
{
    const UnitImage before = s->unitImage();
    QWidget *maximise = s->find(QStringLiteral("btnMenu_Max"));
    UserSession::click(maximise);
    QVERIFY(s->window->isMaximisedByFrame());
    s->checkStep(before);
    if (QTest::currentTestFailed())
        return;
    switchLanguage(english);
    s->checkStep(before);
    if (QTest::currentTestFailed())
        return;
    UserSession::click(maximise);
    QVERIFY(!s->window->isMaximisedByFrame());
    s->checkStep(before);
}

// The current output's EQ switched to the graphic mode and back to the parametric one, each confirmed: the
// columns, the graph and the mode buttons follow.
void TestE2eWindow::eqModeSwitchedAndBack()
{
    s->onMessage = [](const QString &) { return 1; };
    for (const char *mode : {"QRB_GEQ", "QRB_PEQ"}) {
        UserSession::click(s->find(QLatin1String(mode)));
        QVERIFY(s->settle());
        const UnitImage after = s->unitImage();
        QCOMPARE(int(after.live.outputs[0].eqMode), mode == QLatin1String("QRB_GEQ") ? 1 : 0);
        s->checkStep(after);
        if (QTest::currentTestFailed())
            return;
    }
}

void TestE2eWindow::outputMapReset_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<QByteArray>("types");
    QTest::addColumn<bool>("edited"); // a crossover changes, which makes the set a custom one
    QTest::newRow("cleared") << 1 << QByteArray(8, '\0') << true;
    QTest::newRow("factory types") << 2 << QByteArray("\x06\x0c\x0f\x12\x16\x17\x00\x00", 8) << false;
}

// The reset puts every output back to its type's gain, input mix and open crossover; the tiles, the speaker map
// and the editors show it.
void TestE2eWindow::outputMapReset()
{
    QFETCH(int, answer);
    QFETCH(QByteArray, types);
    QFETCH(bool, edited);
    UnitImage expected = s->unitImage();
    s->onMessage = [answer](const QString &) { return answer; };
    UserSession::click(s->find(QStringLiteral("QB_Reset_map")));

    std::copy(types.cbegin(), types.cend(), expected.system.speakerTypes);
    for (int o = 0; o < 8; ++o) {
        OutputData &out = expected.live.outputs[o];
        const bool subwoofer = types.at(o) == 22 || types.at(o) == 23;
        out.gain = subwoofer ? 360 : 600;
        // The factory types, passive inputs: a full-range output hears its own high level and the low level and
        // Bluetooth of its side, a subwoofer high levels 1 and 2 and both sides; no type hears nothing.
        static const uint8_t heard[8][10] = {{100, 0, 0, 0, 0, 0, 100, 0, 100, 0},
                                             {0, 100, 0, 0, 0, 0, 0, 100, 0, 100},
                                             {0, 0, 100, 0, 0, 0, 100, 0, 100, 0},
                                             {0, 0, 0, 100, 0, 0, 0, 100, 0, 100},
                                             {100, 100, 0, 0, 0, 0, 100, 100, 100, 100},
                                             {100, 100, 0, 0, 0, 0, 100, 100, 100, 100},
                                             {0},
                                             {0}};
        std::fill(std::begin(out.inputMix), std::end(out.inputMix), uint8_t(0));
        if (answer == 2)
            std::copy(std::begin(heard[o]), std::end(heard[o]), out.inputMix);
        out.crossover = subwoofer ? Crossover{21, 0, 7, 50, 0, 7} : Crossover{20, 0, 0, 20000, 0, 0};
    }
    if (edited)
        s->markEdited(expected);
    s->checkStep(expected);
}

ZVD_TEST_MAIN(TestE2eWindow)
#include "tst_e2e_window.moc"
