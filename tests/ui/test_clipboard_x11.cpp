// The clipboard monitoring on a real X display: another program (xclip) copies a spreadsheet row,
// and the window shows its part number. Run under Xvfb on the xcb platform.
#include "window_start.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

using namespace partscope;

class TestClipboardX11 : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void anotherProgramsCopyIsShown();
};

void TestClipboardX11::anotherProgramsCopyIsShown()
{
    QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));
    QStandardPaths::setTestModeEnabled(true);
    const QTemporaryDir dir;
    const EmbeddedResources resources;
    std::unique_ptr<SettingsStore> store;
    std::unique_ptr<Session> session;
    std::unique_ptr<MainWindow> window;
    QVERIFY(createWindow(resources, dir.filePath(QStringLiteral("Partscope.ini")), store, session, window));
    QVERIFY(showUntilReady(*window));
    QVERIFY(session->selectProduct(QStringLiteral("GRIF-25-80-PPV-A"), true).found);

    QProcess xclip;
    xclip.start(QStringLiteral("xclip"), {QStringLiteral("-selection"), QStringLiteral("clipboard")});
    QVERIFY(xclip.waitForStarted());
    xclip.write("1\t8100554");
    xclip.closeWriteChannel();
    QVERIFY(xclip.waitForFinished(10000)); // it stays in the background to serve the copy
    QTRY_COMPARE_WITH_TIMEOUT(session->list().partNoOf(session->list().focusedId()), QStringLiteral("8100554"), 10000);
    QGuiApplication::clipboard()->clear(); // lets the background xclip go
}

QTEST_MAIN(TestClipboardX11)
#include "test_clipboard_x11.moc"
