#include "catalogue/catalogue_tables.h"
#include "catalogue/resource_source.h"
#include "ui/main_window.h"

#include <QLabel>
#include <QTest>

using namespace partscope;

class TestMainWindow final : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void loadsTheRestOnFirstShowOnly();
};

void TestMainWindow::loadsTheRestOnFirstShowOnly()
{
    const EmbeddedResources resources;
    CatalogueTables catalogue(resources);
    MainWindow window(catalogue);
    QVERIFY(catalogue.creationGroupLoaded());
    QVERIFY(!catalogue.activationGroupLoaded());

    const auto *count = window.findChild<QLabel *>(QStringLiteral("productCount"));
    const auto *first = window.findChild<QLabel *>(QStringLiteral("firstProduct"));
    QVERIFY(count && first);
    QCOMPARE(count->text(), QStringLiteral("35913"));

    window.show();
    QTRY_VERIFY(catalogue.activationGroupLoaded());
    QVERIFY(first->text().startsWith(QStringLiteral("10000 — ")));
    QVERIFY(!first->text().endsWith(QStringLiteral("XXX")));
    QCOMPARE(catalogue.priceUsers.count(), 0);

    const qsizetype reads = catalogue.loadLog().size();
    window.hide();
    window.show();
    QTest::qWait(20);
    QCOMPARE(catalogue.loadLog().size(), reads);
}

QTEST_MAIN(TestMainWindow)
#include "test_main_window.moc"
