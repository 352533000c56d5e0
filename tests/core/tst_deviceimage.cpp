#include "deviceimage.h"
#include "testmain.h"

class TestDeviceImage : public QObject
{
    Q_OBJECT
private slots:
    void userPresetAccessor_data();
    void userPresetAccessor();
};

void TestDeviceImage::userPresetAccessor_data()
{
    QTest::addColumn<int>("number");
    QTest::addColumn<int>("element");
    QTest::newRow("first") << 1 << 0;
    QTest::newRow("last") << 6 << 5;
    QTest::newRow("zero") << 0 << -1;
    QTest::newRow("seven") << 7 << -1;
    QTest::newRow("negative") << -1 << -1;
}

void TestDeviceImage::userPresetAccessor()
{
    QFETCH(int, number);
    QFETCH(int, element);
    GroupData *p = userPreset(number);
    if (element < 0)
        QVERIFY(p == nullptr);
    else
        QCOMPARE(p, &userPresets[element]);
}

ZVD_TEST_MAIN(TestDeviceImage)
#include "tst_deviceimage.moc"
