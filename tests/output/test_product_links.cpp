// The product links of the shop, support portal, CAD, basket and media server, one table row per
// link and product kind, composed for a French shop with and without a campaign identifier.
#include "output/engineering_tools.h"
#include "output/link_opener.h"
#include "output/product_links.h"
#include "output/qr_code.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

#include <algorithm>
#include <functional>

using namespace partscope;

namespace {

// Sites for the French shop. campaignQ opens a query and campaignA extends one, so a link ends in
// q when it has no query of its own and in a otherwise.
ShopSites sites(const QString &campaign = QStringLiteral("0123456789abcdef"))
{
    ShopSites s;
    s.shop.shopBase = QStringLiteral("https://shop.example/");
    s.shop.countryPath = QStringLiteral("fr/fr");
    s.shop.campaignQ = QStringLiteral("?fwacid=") + campaign;
    s.shop.campaignA = QStringLiteral("&fwacid=") + campaign;
    s.supportFileServer = QStringLiteral("https://files.example/");
    s.locale = QStringLiteral("fr_fr");
    s.spareLocale = QStringLiteral("fr_fr");
    s.staffCadApplication = QStringLiteral("https://cad.example/eap/");
    s.toolMarketPortal = QStringLiteral("https://apps.example/");
    s.eplanDataPortal = QStringLiteral("https://eplan.example/part/");
    return s;
}

// Inputs for part 8100554. Marker "X" gets a type code with a blank gap for the length, and every
// other marker the plain type code. editId2Visible is set exactly when an ID2 is given.
ProductLinkInputs product(const QString &marker = {}, const QString &id1 = {}, const QString &id2 = {})
{
    ProductLinkInputs p;
    p.partNo = QStringLiteral("8100554");
    p.marker = marker;
    p.typeCode = marker == u"X" ? QStringLiteral("GRIF-25-    -PPV-A") : QStringLiteral("RMKW-GF-10-10-P-A");
    p.fields.editId1 = id1;
    p.fields.editId2 = id2;
    p.fields.editId2Visible = !id2.isEmpty();
    return p;
}

using Builder = std::function<QString(const ProductLinkInputs &, const ShopSites &)>;

} // namespace

// These declarations let link builders and product inputs travel through the data columns; each
// builder is wrapped as a Builder.
Q_DECLARE_METATYPE(Builder)
Q_DECLARE_METATYPE(ProductLinkInputs)

class TestProductLinks final : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void engineeringToolsMenu();
    void links_data();
    void links();
    void emptyCampaignAndSelections();
    void openingLinks_data();
    void openingLinks();
    void qrVersions_data();
    void qrVersions();
    void qrCodeModules();

private:
    // A fresh temporary folder that is removed with the test object; initTestCase fills it with
    // the files the opening rows refer to.
    QTemporaryDir m_program; // the program's folder, for "%exedir%"
    // Ends in '/', because the rows write relative paths straight after "%exedir%".
    QString exeDir() const { return m_program.path() + QLatin1Char('/'); }
};

// Each row builds one link with the default sites. An empty expected link means no link for that
// product.
void TestProductLinks::links_data()
{
    QTest::addColumn<Builder>("build");
    QTest::addColumn<ProductLinkInputs>("input");
    QTest::addColumn<QString>("link");
    const QString shop = QStringLiteral("https://shop.example/fr/fr");
    const QString a = QStringLiteral("&fwacid=0123456789abcdef");
    const QString q = QStringLiteral("?fwacid=0123456789abcdef");

    QTest::newRow("accessories") << Builder(accessoriesLink) << product()
                                 << shop + QStringLiteral("/a/8100554?tab=ACCESSORIES&jumpToAnchor=true") + a;
    QTest::newRow("datasheet") << Builder(datasheetLink) << product()
                               << shop + QStringLiteral("/a/download-document/datasheet/8100554") + q;
    // Marker O sends the datasheet and the documentation to the support file server's page instead
    // of the shop.
    QTest::newRow("datasheet, outdated")
        << Builder(datasheetLink) << product(QStringLiteral("O"))
        << QStringLiteral("https://files.example/Public/PNEUMATIC/SOFTWARE_SERVICE/DataSheet/8100554.html");
    QTest::newRow("documentation") << Builder(documentationLink) << product()
                                   << shop + QStringLiteral("/a/8100554?autoShowCatPDF=true") + a;
    QTest::newRow("documentation, outdated")
        << Builder(documentationLink) << product(QStringLiteral("O"))
        << QStringLiteral("https://files.example/Public/PNEUMATIC/SOFTWARE_SERVICE/Documentation/8100554.html");
    // Without a marker the typed ID1 is ignored, whether it is short or the full type code, and
    // only the part number is linked.
    QTest::newRow("user manual")
        << Builder(userManualLink) << product({}, QStringLiteral("RMKW-GF"))
        << shop +
               QStringLiteral(
                   "/a/8100554?tab=SUPPORT_PORTAL&jumpToAnchor=true&supportPortalTab=technical_documentation") +
               a;
    // With marker F and manualOrderCodes, both IDs go into identCode1 and identCode2
    // percent-encoded: the blank as "%20" and the slash as "%2F".
    ProductLinkInputs configured = product(QStringLiteral("F"), QStringLiteral("KVS-TM-HXE 8"), QStringLiteral("A/B"));
    configured.manualOrderCodes = true;
    QTest::newRow("user manual, long type code of a standard product")
        << Builder(userManualLink) << product({}, QStringLiteral("RMKW-GF-10-10-P-A"))
        << shop +
               QStringLiteral(
                   "/a/8100554?tab=SUPPORT_PORTAL&jumpToAnchor=true&supportPortalTab=technical_documentation") +
               a;
    QTest::newRow("user manual, long order code")
        << Builder(userManualLink) << configured
        << shop +
               QStringLiteral(
                   "/a/8100554?identCode1=KVS-TM-HXE%208&identCode2=A%2FB&tab=SUPPORT_PORTAL&jumpToAnchor=true"
                   "&supportPortalTab=technical_documentation") +
               a;
    // An order ID replaces the IDs: both the user manual and ToolMarket search for it.
    ProductLinkInputs converted = product(QStringLiteral("F"), QStringLiteral("C12345"));
    converted.orderId = QStringLiteral("8079933");
    QTest::newRow("user manual, order ID")
        << Builder(userManualLink) << converted << shop + QStringLiteral("/search?text=8079933") + a;
    // Marker A: an additional product is searched by its ID1, with the blank as "+" and the slash
    // as "%2F". Once it has a row link, that link is returned as it stands, with no campaign.
    ProductLinkInputs additional = product(QStringLiteral("A"), QStringLiteral("PT 100/4"));
    QTest::newRow("downloads, additional product")
        << Builder(downloadsLink) << additional
        << shop + QStringLiteral("/search?text=PT+100%2F4&tab=DOWNLOADS&supportPortalTab=technical_documentation") + a;
    additional.rowLink = QStringLiteral("https://partner.example/pt100");
    QTest::newRow("downloads, additional product with its link")
        << Builder(downloadsLink) << additional << QStringLiteral("https://partner.example/pt100");
    QTest::newRow("spare parts") << Builder(sparePartsLink) << product()
                                 << QStringLiteral(
                                        "https://shop.example/spc/fr_fr/SparePartsCatalogue/?search=8100554") +
                                        a;
    // With the ID-code tool listed, spare parts search for both IDs joined by an unencoded '|'.
    ProductLinkInputs idTool = product(QStringLiteral("F"), QStringLiteral("KVS 8"), QStringLiteral("E"));
    idTool.idCodeToolListed = true;
    QTest::newRow("spare parts, ID-code tool")
        << Builder(sparePartsLink) << idTool
        << QStringLiteral("https://shop.example/spc/fr_fr/SparePartsCatalogue/?search=KVS%208|E") + a;
    QTest::newRow("CAD") << Builder(cadLink) << product() << shop + QStringLiteral("/a/8100554?autoShowCad=true") + a;
    // For CAD the IDs lose their blanks ("KVS 8" gives "KVS8", " E " gives "E"), and the path
    // gains a trailing slash before the query.
    QTest::newRow("CAD, configurable")
        << Builder(cadLink) << product(QStringLiteral("F"), QStringLiteral("KVS 8"), QStringLiteral(" E "))
        << shop + QStringLiteral("/a/8100554/?identCode1=KVS8&identCode2=E&autoShowCad=true") + a;
    // The length "80" fills the type code's gap, giving identCode1 "GRIF-25-80-PPV-A" and an empty
    // identCode2. With no length, the link falls back to the plain product link.
    ProductLinkInputs xLength = product(QStringLiteral("X"));
    xLength.fields.editX = QStringLiteral("80");
    QTest::newRow("CAD, X-length")
        << Builder(cadLink) << xLength
        << shop + QStringLiteral("/a/8100554/?identCode1=GRIF-25-80-PPV-A&identCode2=&autoShowCad=true") + a;
    ProductLinkInputs noLength = product(QStringLiteral("X"));
    QTest::newRow("CAD, X-length without a length")
        << Builder(cadLink) << noLength << shop + QStringLiteral("/a/8100554?autoShowCad=true") + a;
    // This length text leaves xm_1 empty, so its "&q_1=999" never reaches the query.
    ProductLinkInputs injected = product(QStringLiteral("X"));
    injected.fields.editX = QStringLiteral("80&q_1=999");
    QTest::newRow("basket, X-length with text in the length field")
        << Builder(basketLink) << injected
        << QStringLiteral("https://shop.example/ols/addtobasket/wrap?m_1=8100554&q_1=1&ic1_1=&ic2_1=&xm_1=") + a;
    // The staff CAD link uses the CAD application base, the locale and upper-case parameter names,
    // with the ID's blank removed.
    QTest::newRow("CAD, staff")
        << Builder(staffCadLink) << product(QStringLiteral("F"), QStringLiteral("KVS 8"))
        << QStringLiteral(
               "https://cad.example/eap/fr_fr/KBR3CAD2Internal/start.do?PartNo=8100554&IDCODE1=KVS8&IDCODE2=") +
               a;
    // A product not in the list gets neither a CAD link nor a basket link.
    ProductLinkInputs notListed = product();
    notListed.inList = false;
    QTest::newRow("CAD, not in the list") << Builder(cadLink) << notListed << QString();
    QTest::newRow("basket") << Builder(basketLink) << product()
                            << QStringLiteral(
                                   "https://shop.example/ols/addtobasket/wrap?m_1=8100554&q_1=1&ic1_1=&ic2_1=&xm_1=") +
                                   a;
    // Unlike CAD, the basket keeps the blank in ID1 and encodes it as "%20".
    QTest::newRow("basket, configurable")
        << Builder(basketLink) << product(QStringLiteral("F"), QStringLiteral("KVS 8"), QStringLiteral("E"))
        << QStringLiteral("https://shop.example/ols/addtobasket/wrap?m_1=8100554&q_1=1&ic1_1=KVS%208&ic2_1=E&xm_1=") +
               a;
    QTest::newRow("basket, X-length")
        << Builder(basketLink) << xLength
        << QStringLiteral("https://shop.example/ols/addtobasket/wrap?m_1=8100554&q_1=1&ic1_1=&ic2_1=&xm_1=80") + a;
    // Marker RCX fills ic1_1 from the app button text and leaves out ic2_1.
    ProductLinkInputs rcx = product(QStringLiteral("RCX"));
    rcx.appButtonText = QStringLiteral("HSXR 2D");
    QTest::newRow("basket, app button")
        << Builder(basketLink) << rcx
        << QStringLiteral("https://shop.example/ols/addtobasket/wrap?m_1=8100554&q_1=1&ic1_1=HSXR%202D&xm_1=") + a;
    QTest::newRow("basket, not in the list") << Builder(basketLink) << notListed << QString();
    QTest::newRow("ToolMarket") << Builder(toolMarketLink) << product() << QStringLiteral("https://apps.example/") + q;
    QTest::newRow("ToolMarket, order ID")
        << Builder(toolMarketLink) << converted << shop + QStringLiteral("/search?text=8079933") + a;
}

void TestProductLinks::links()
{
    QFETCH(Builder, build);
    QFETCH(ProductLinkInputs, input);
    QFETCH(QString, link);
    QCOMPARE(build(input, sites()), link);
}

void TestProductLinks::emptyCampaignAndSelections()
{
    // With an empty campaign identifier the suffix still ends the link, with nothing after "=".
    QCOMPARE(accessoriesLink(product(), sites(QString())),
             QStringLiteral("https://shop.example/fr/fr/a/8100554?tab=ACCESSORIES&jumpToAnchor=true&fwacid="));
    // compareLink and showSelectedLink join the part numbers with unencoded commas, in the order
    // given.
    const QStringList selected = {QStringLiteral("8100554"), QStringLiteral("62307")};
    QCOMPARE(compareLink(selected, sites(QString())),
             QStringLiteral("https://shop.example/fr/fr/article-comparison?articles=8100554,62307&fwacid="));
    // An additional product's own part number cannot change the query.
    QCOMPARE(compareLink({QStringLiteral("P-1 &x=#"), QStringLiteral("62307")}, sites(QString())),
             QStringLiteral("https://shop.example/fr/fr/article-comparison?articles=P-1%20%26x%3D%23,62307&fwacid="));
    QCOMPARE(showSelectedLink(selected, sites(QString())),
             QStringLiteral("https://shop.example/fr/fr/search/specific?article=8100554,62307&fwacid="));
    // The true flag gives a "/c/-id_pim" category path, and false gives a "/p/-id_" path with the
    // node name as given.
    QCOMPARE(treeNodeLink(true, QStringLiteral("4800194"), sites(QString())),
             QStringLiteral("https://shop.example/fr/fr/c/-id_pim4800194?fwacid="));
    QCOMPARE(treeNodeLink(false, QStringLiteral("RMKW_VAR"), sites(QString())),
             QStringLiteral("https://shop.example/fr/fr/p/-id_RMKW_VAR?fwacid="));
    // The EPLAN and media links carry no campaign even when one is set.
    QCOMPARE(eplanLink(QStringLiteral("8100554"), sites()), QStringLiteral("https://eplan.example/part/VRN.8100554"));
    // Drawing with the flag set gives the 90x67 picture; Large with the flag cleared gives
    // nothing.
    QCOMPARE(mediaLink(QStringLiteral("100234"), MediaSize::Drawing, true, sites()),
             QStringLiteral("https://shop.example/media/catalog/100234_90x67-j.jpg"));
    QCOMPARE(mediaLink(QStringLiteral("100234"), MediaSize::Large, false, sites()), QString());
    QCOMPARE(reliabilityDatasheetLink(QStringLiteral("8100554"), sites(QString()), true),
             QStringLiteral("https://shop.example/fr/fr/x/pdf-reliability-datasheet/8100554?fwacid="));
}

// Creates empty files for the opening rows: a document in a subfolder, the export page, a script
// known by its suffix, and "run", whose only execute bit is the owner's.
void TestProductLinks::initTestCase()
{
    QVERIFY(QDir(m_program.path()).mkpath(QStringLiteral("docs")));
    for (const char *name : {"docs/manual.pdf", "PartsListExport.html", "tool.bat", "run"}) {
        QFile file(m_program.filePath(QLatin1String(name)));
        QVERIFY(file.open(QIODevice::WriteOnly));
    }
    QVERIFY(QFile::setPermissions(m_program.filePath(QStringLiteral("run")),
                                  QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
}

// The browser setting is 0 for the default handler, 1 for Firefox, 2 for Chrome and 4 for Edge, as
// the rows show. The expected text is the program, the target or the message, depending on the
// kind.
void TestProductLinks::openingLinks_data()
{
    QTest::addColumn<QString>("link");
    QTest::addColumn<int>("browser");
    QTest::addColumn<bool>("chromeInstalled");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("expected"); // program, target or message
    const QString shop = QStringLiteral("https://shop.example/fr/fr/a/8100554");
    using K = LinkLaunch::Kind;
    QTest::newRow("default browser") << shop << 0 << true << int(K::DefaultHandler) << shop;
    // Firefox always resolves through the lookup in openingLinks, and Chrome only when
    // chromeInstalled is set.
    QTest::newRow("Firefox") << shop << 1 << true << int(K::Browser) << QStringLiteral("/usr/bin/firefox");
    QTest::newRow("Chrome") << shop << 2 << true << int(K::Browser) << QStringLiteral("/usr/bin/google-chrome");
    QTest::newRow("Chrome missing") << shop << 2 << false << int(K::Failed)
                                    << QStringLiteral("Couldn't start Chrome - please change Browser.");
    // The lookup never answers for Edge, so setting 4 fails with a message that names Edge.
    QTest::newRow("Internet Explorer served by Edge")
        << shop << 4 << true << int(K::Failed) << QStringLiteral("Couldn't start Edge - please change Browser.");
    // An existing page beside the program opens in the chosen browser, with "%exedir%" replaced by
    // the folder.
    QTest::newRow("export page beside the program") << QStringLiteral("%exedir%PartsListExport.html") << 1 << true
                                                    << int(K::Browser) << QStringLiteral("/usr/bin/firefox");
    // A local document goes to the default handler even with a browser chosen, its target resolved
    // to the full path.
    QTest::newRow("local document, default handler")
        << QStringLiteral("%exedir%docs/manual.pdf") << 2 << true << int(K::DefaultHandler)
        << exeDir() + QStringLiteral("docs/manual.pdf");
    // A file URL resolves to the same local path as the "%exedir%" form.
    QTest::newRow("file URL of a document")
        << QUrl::fromLocalFile(exeDir() + QStringLiteral("docs/manual.pdf")).toString() << 0 << true
        << int(K::DefaultHandler) << exeDir() + QStringLiteral("docs/manual.pdf");
    // A mailto link goes to the default handler unchanged.
    QTest::newRow("mail") << QStringLiteral("mailto:sales@example.com") << 1 << true << int(K::DefaultHandler)
                          << QStringLiteral("mailto:sales@example.com");
    // What an extension file must not open with a click.
    const QString refused = QStringLiteral("Not opened: ");
    // Each refusal's first line is "Not opened: " followed by the resolved target.
    QTest::newRow("a script by its suffix") << QStringLiteral("%exedir%tool.bat") << 0 << true << int(K::Failed)
                                            << refused + exeDir() + QStringLiteral("tool.bat");
    QTest::newRow("an executable file") << QStringLiteral("%exedir%run") << 0 << true << int(K::Failed)
                                        << refused + exeDir() + QStringLiteral("run");
    // A missing document and a folder are refused, just like scripts and executables.
    QTest::newRow("a missing document") << QStringLiteral("%exedir%docs/none.pdf") << 0 << true << int(K::Failed)
                                        << refused + exeDir() + QStringLiteral("docs/none.pdf");
    QTest::newRow("a folder") << QStringLiteral("%exedir%docs") << 0 << true << int(K::Failed)
                              << refused + exeDir() + QStringLiteral("docs");
    // Other schemes are refused, including one that only starts with "http".
    QTest::newRow("another scheme") << QStringLiteral("javascript:alert(1)") << 0 << true << int(K::Failed)
                                    << refused + QStringLiteral("javascript:alert(1)");
    QTest::newRow("a look-alike of http") << QStringLiteral("httpx://shop.example/") << 1 << true << int(K::Failed)
                                          << refused + QStringLiteral("httpx://shop.example/");
    // An empty link does nothing, and its target stays empty.
    QTest::newRow("empty") << QString() << 1 << true << int(K::Nothing) << QString();
}

void TestProductLinks::openingLinks()
{
    QFETCH(QString, link);
    QFETCH(int, browser);
    QFETCH(bool, chromeInstalled);
    QFETCH(int, kind);
    QFETCH(QString, expected);
    // The lookup answers by program name: firefox always, google-chrome only when chromeInstalled
    // is set, and anything else with an empty path.
    const BrowserPaths found = BrowserPaths::find([chromeInstalled](const QString &name) -> QString {
        if (name == u"firefox" || (chromeInstalled && name == u"google-chrome")) {
            return QStringLiteral("/usr/bin/") + name;
        }
        return QString();
    });
    const LinkLaunch launch = planLinkOpen(link, browser, found, exeDir());
    QCOMPARE(int(launch.kind), kind);
    // Browser launches check the program and the resolved target. Failures compare only the
    // message's first line, and the other kinds compare the target.
    if (launch.kind == LinkLaunch::Kind::Browser) {
        QCOMPARE(launch.program, expected);
        QCOMPARE(launch.target, QString(link).replace(QStringLiteral("%exedir%"), exeDir()));
    } else if (launch.kind == LinkLaunch::Kind::Failed) {
        QCOMPARE(launch.error.section(QLatin1Char('\n'), 0, 0), expected);
    } else {
        QCOMPARE(launch.target, expected);
    }
    // A menu's browser entry names its browser whatever the setting; copies keep the setting.
    QCOMPARE(browserSettingFor(LinkTarget::Chrome, browser), 2);
    QCOMPARE(browserSettingFor(LinkTarget::Edge, browser), 4);
    QCOMPARE(browserSettingFor(LinkTarget::Copy, browser), browser);
}

// Each pair of rows marks a boundary: the longest text that still fits one version and the next
// length up. Past the longest supported text, the version is 0.
void TestProductLinks::qrVersions_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("version");
    QTest::newRow("empty") << QString() << 0;
    // Blanks and line ends alone give version 0, the same as empty text.
    QTest::newRow("blanks only") << QStringLiteral("  \r\n ") << 0;
    QTest::newRow("98 characters fill version 9") << QString(98, u'a') << 9;
    QTest::newRow("99 characters") << QString(99, u'a') << 10;
    QTest::newRow("a link of 100 characters") << QString(100, u'a') << 10;
    QTest::newRow("958 characters fill version 34") << QString(958, u'a') << 34;
    QTest::newRow("959 characters") << QString(959, u'a') << 35;
    QTest::newRow("1273 characters, the most") << QString(1273, u'a') << 40;
    QTest::newRow("1274 characters") << QString(1274, u'a') << 0;
    // Blanks at both ends are trimmed, and CR LF counts as one: the 101 characters count as 98,
    // which fits version 9. Anything that counted as 99 would need version 10.
    QTest::newRow("CR LF counts as one") << QStringLiteral(" ") + QString(49, u'a') + QStringLiteral("\r\n") +
                                                QString(48, u'b') + QStringLiteral(" ")
                                         << 9;
}

void TestProductLinks::qrVersions()
{
    QFETCH(QString, text);
    QFETCH(int, version);
    QCOMPARE(qrVersionFor(text), version);
    const QrCode code = encodeQr(text);
    QCOMPARE(code.version, version);
    // The side is 4 × version + 17 modules, so version 9 is 53 wide and version 10 is 57. Version
    // 0 means no code and size 0.
    QCOMPARE(code.size, version ? 4 * version + 17 : 0);
}

void TestProductLinks::qrCodeModules()
{
    // The code is built from a real link with the campaign, which makes it long enough to need
    // several versions.
    const QrCode code = encodeQr(accessoriesLink(product(), sites()));
    QVERIFY(!code.isNull());
    // The finder pattern in the top-left corner: a dark ring, a light ring, a dark 3×3 core.
    for (int i = 0; i < 7; ++i) {
        // The outer ring lies on coordinates 0 and 6, from 0 to 6.
        QVERIFY(code.isDark(i, 0) && code.isDark(0, i) && code.isDark(i, 6) && code.isDark(6, i));
    }
    // The light ring lies on 1 and 5, and the separator at 7 is light too.
    QVERIFY(!code.isDark(1, 1) && !code.isDark(5, 5) && !code.isDark(7, 0));
    QVERIFY(code.isDark(3, 3) && code.isDark(2, 4));
    // The same text again is not encoded again.
    QrEncoder encoder;
    QVERIFY(encoder.setText(QStringLiteral("https://shop.example/")));
    QVERIFY(!encoder.setText(QStringLiteral("https://shop.example/")));
    QVERIFY(encoder.setText(QStringLiteral("https://shop.example/x")));
    QCOMPARE(encoder.encodings(), 2);
    // A 1300-character text still counts as new, but it is too long to encode, which leaves a null
    // code.
    QVERIFY(encoder.setText(QString(1300, u'a')));
    QVERIFY(encoder.code().isNull());
}

void TestProductLinks::engineeringToolsMenu()
{
    EngineeringToolSites tools;
    tools.energySaving = QStringLiteral("https://energy.example/");
    tools.maintenancePortal = QStringLiteral("https://upkeep.example/");
    tools.staffLookupPortal = QStringLiteral("https://staff.example/lookup");
    // Returns a default EngineeringTool, with tag 0, when no entry has the tag, which is how the
    // absence of an entry is checked.
    const auto find = [](const std::vector<EngineeringTool> &menu, int tag) {
        const auto it =
            std::find_if(menu.begin(), menu.end(), [tag](const EngineeringTool &t) { return t.tag == tag; });
        return it == menu.end() ? EngineeringTool{} : *it;
    };
    // Without the staff flag, the staff-only entries are left out.
    const std::vector<EngineeringTool> menu = engineeringTools(sites(), tools, false);
    QCOMPARE(menu.size(), std::size_t(20)); // the table's 21 entries without the staff's
    // Entry 1 joins the shop, the French country path and campaignQ.
    QCOMPARE(find(menu, 1).link,
             QStringLiteral("https://shop.example/fr/fr/x/pneumatic-simulation?fwacid=0123456789abcdef"));
    QCOMPARE(find(menu, 4).link, QStringLiteral("https://shop.example/fr/fr/s/connectivity-finder/")); // no campaign
    QCOMPARE(find(menu, 5).tag, 0);                                                                    // staff only
    // The energy saving entry takes its own base, then the country path and the campaign.
    QCOMPARE(find(menu, 13).link, QStringLiteral("https://energy.example/fr/fr?fwacid=0123456789abcdef"));
    QCOMPARE(find(menu, 20).link,
             QStringLiteral("https://shop.example/fr/fr/a/8024299?&autoShowConfigurator=true&fwacid=0123456789abcdef"));
    // Entry 29 uses the shop base without the country path.
    QCOMPARE(find(menu, 29).link,
             QStringLiteral("https://shop.example/x/flowrate-calculation?fwacid=0123456789abcdef"));
    // Not installed: the checking tools' download pages.
    QCOMPARE(find(menu, 17).link,
             QStringLiteral("https://shop.example/net/fr_fr/SupportPortal/Downloads/730164?fwacid=0123456789abcdef"));
    // With no checking tool path set, entry 21 is a link, not a program.
    QVERIFY(!find(menu, 21).program);
    // Setting the valve checking tool path turns entry 17 into a program whose link is that path,
    // in place of the download page.
    tools.valveCheckingTool = QStringLiteral("C:/Tools/TVL/TvlCheck.exe");
    const std::vector<EngineeringTool> staff = engineeringTools(sites(), tools, true);
    // The staff menu adds entry 5, linked to the staff lookup portal as given.
    QCOMPARE(find(staff, 5).link, tools.staffLookupPortal);
    QVERIFY(find(staff, 17).program);
    QCOMPARE(find(staff, 17).link, tools.valveCheckingTool);
    // The new products, titled with the caption and version (encoded, the accelerator dropped).
    QCOMPARE(newProductsLink(QStringLiteral("&New products"), QStringLiteral("0.1.0"), sites()),
             QStringLiteral("https://shop.example/fr/fr/search/specific?product=%7E%3AvarnokSortOrder%7E%3AY02_MKZ_C_"
                            "FP_GLOBAL%7E%3AY02_MKZ.CHA99&title=New+products+0.1.0&fwacid=0123456789abcdef"));
}

QTEST_GUILESS_MAIN(TestProductLinks)
#include "test_product_links.moc"
