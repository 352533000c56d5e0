#include "ccfstatic.h"
#include "eqfilter.h"
#include "recordedscreen.h"
#include "testmain.h"

#include <QRadioButton>

// The equaliser as the user works it: the read-out on the screen, markers and bandwidth handles dragged in the
// graph, gains and frequencies typed into the band columns.
class TestE2eEq : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void readOutShowsTheUnit();
    void otherOutputsCurves();
    void graphDrags_data();
    void graphDrags();
    void typedBandValues_data();
    void typedBandValues();

private:
    CCFStatic *graph() const { return s->find<CCFStatic>(QStringLiteral("QOutputEQ_Map")); }
    void selectOutput(int output);
    void chooseParametric();

    std::unique_ptr<UserSession> s;
};

void TestE2eEq::init()
{
    s = std::make_unique<UserSession>();
    QVERIFY(s->plugIn());
}

void TestE2eEq::cleanup()
{
    s.reset();
}

void TestE2eEq::selectOutput(int output)
{
    const UnitImage before = s->unitImage();
    s->selectOutput(output);
    QTRY_COMPARE(currentOutput, output);
    s->checkStep(before);
}

// The mode question is answered yes; the output's bands start over from the parametric defaults.
void TestE2eEq::chooseParametric()
{
    s->onMessage = [](const QString &text) { return text.contains(QStringLiteral("参量均衡")) ? 1 : 0; };
    UserSession::click(s->find<QRadioButton>(QStringLiteral("QRB_PEQ")));
    QVERIFY(!s->window->isGraphicMode());
}

// Connecting writes nothing: the unit keeps what it had, and every panel shows it.
void TestE2eEq::readOutShowsTheUnit()
{
    const UnitImage before = s->unitImage();
    s->checkStep(before);
    for (int output : {3, 6}) {
        selectOutput(output);
        s->checkStep(before);
    }
}

// The legend switches another output's curve on in the graph, and off again; the unit keeps what it had.
void TestE2eEq::otherOutputsCurves()
{
    const UnitImage before = s->unitImage();
    for (int turn = 0; turn < 2; ++turn) {
        s->toggleCurve(2);
        QCOMPARE(curveOverlay[2], turn == 0);
        s->checkStep(before);
        if (QTest::currentTestFailed())
            return;
    }
}

void TestE2eEq::graphDrags_data()
{
    QTest::addColumn<int>("output");
    QTest::addColumn<bool>("handle");
    QTest::addColumn<QPoint>("by");

    QTest::newRow("marker raised") << 1 << false << QPoint(0, -40);
    QTest::newRow("marker lowered") << 4 << false << QPoint(0, 30);
    QTest::newRow("bandwidth widened") << 2 << true << QPoint(40, 20);
}

// A drag changes the band it holds on the output shown, nothing else, and the unit gets that band.
void TestE2eEq::graphDrags()
{
    QFETCH(int, output);
    QFETCH(bool, handle);
    QFETCH(QPoint, by);
    constexpr int band = 12;
    selectOutput(output);
    UnitImage expected = s->unitImage();
    const EqBand before = liveGroup.outputs[output].bands[band];
    // Picked by the press, the band is the graph's selected marker: no plate, the ring and its values.
    const auto picked = [](ProgramState &program) { program.selectedMarker = int(band); };

    // The bandwidth handles show once the band is picked, by a press on its marker.
    const QPoint marker = graph()->model().nodeRects[band].center().toPoint();
    if (handle) {
        UserSession::move(graph(), marker, false);
        UserSession::click(graph(), marker);
        QTRY_COMPARE(graph()->selectedNode, band);
        checkRecordedStep(*s, expected, picked);
    }
    const QPoint from = handle ? graph()->model().qHandleRight[band].center() : marker;
    UserSession::drag(graph(), from, from + by);

    const EqBand &after = liveGroup.outputs[output].bands[band];
    if (handle) {
        QVERIFY2(after.bandwidth > before.bandwidth, qPrintable(QString::number(after.bandwidth)));
        QCOMPARE(after.gain, before.gain);
    } else {
        QCOMPARE(after.gain > before.gain, by.y() < 0);
        QVERIFY(after.gain != before.gain);
    }
    expected.live.outputs[output].bands[band] = after;
    s->markEdited(expected);
    checkRecordedStep(*s, expected, picked);
}

void TestE2eEq::typedBandValues_data()
{
    QTest::addColumn<bool>("parametric");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("code");

    QTest::newRow("gain, graphic") << false << "QSpin_EQDB"
                                   << "-4.5" << 555;
    QTest::newRow("gain, parametric") << true << "QSpin_EQDB"
                                      << "7" << 670;
    QTest::newRow("frequency, parametric") << true << "QSpin_Freq"
                                           << "1234" << 1234;
}

void TestE2eEq::typedBandValues()
{
    QFETCH(bool, parametric);
    QFETCH(QString, field);
    QFETCH(QString, typed);
    QFETCH(int, code);
    constexpr int output = 5;
    constexpr int band = 7;
    selectOutput(output);
    if (parametric) {
        chooseParametric();
        QVERIFY(s->settle());
    }
    UnitImage expected = s->unitImage();
    // The switch started the bands over (from the defaults the unit now holds): the screen shows them.
    if (parametric)
        s->checkStep(expected);

    OutEQControls *column = s->eqColumn(band);
    auto *spin = s->find<NumSpin>(field, column);
    UserSession::type(spin, typed, s->find<NumSpin>(QStringLiteral("QSpin_EQDB"), s->eqColumn(band + 1)));

    EqBand &target = expected.live.outputs[output].bands[band];
    (field == QLatin1String("QSpin_Freq") ? target.frequency : target.gain) = uint16_t(code);
    s->markEdited(expected);
    // The field clicked last picks its band's marker in the graph.
    checkRecordedStep(*s, expected, [](ProgramState &program) { program.selectedMarker = band + 1; });
}

ZVD_TEST_MAIN(TestE2eEq)
#include "tst_e2e_eq.moc"
