/*
 * Drives the running main window through a fixed sequence of products, actions and dialogs and
 * saves a PNG screenshot of each state into a given folder. saveCopyPictures is the entry point.
 * When the customer box is shown, it saves only the staff prices picture. Otherwise it captures
 * the copy dialog, the link and clipboard menus and the accessories view, then calls the helpers
 * for the archive, parts-list, export, delivery-date and settings pictures in that order. Each
 * helper finds widgets by object name, triggers them, lets the event loop run through settle and
 * grabs the window or a widget. The result is true only if every capture was saved. A missing
 * widget ends its helper with false, while the following helpers still run.
 */
#include "documentation_pictures.h"

#include "shell/session.h"
#include "ui/dialogs/copy_table_dialog.h"
#include "ui/dialogs/settings_dialog.h"
#include "ui/main/main_window.h"
#include "ui/main/product_tree_model.h"
#include "ui/main/window_options.h"
#include "ui/partslist/export_options_dialog.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QElapsedTimer>
#include <QMenu>
#include <QMouseEvent>
#include <QPixmap>
#include <QThread>
#include <QToolButton>
#include <QTreeView>

#include <functional>

namespace partscope {

namespace {

// Lets the window work for a while (the archive opening in the background, the tree's timer).
void settle(int milliseconds, const std::function<bool()> &done = {})
{
    // Returns after the given milliseconds or as soon as done reports true, whichever comes first;
    // an empty done just waits. Events are processed in 20 ms slices with 10 ms sleeps, so the
    // window's timers and queued work run meanwhile.
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < milliseconds && !(done && done())) {
        QApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(10);
    }
}

bool saveArchivePictures(MainWindow &window, Session &session, const QString &folder)
{
    // Waits up to 20 seconds for the picture archive, and continues even if it never arrives.
    settle(20000, [&session] { return session.pictureArchivePresent(); });
    // Nothing here can be shown without this product, so the helper fails at once.
    if (!session.selectProduct(QStringLiteral("8100554"), true).found) {
        return false;
    }
    auto *manual = window.findChild<QAction *>(QStringLiteral("BtnUserManual"));
    if (!manual) {
        return false;
    }
    manual->trigger();
    settle(200);
    // Looked up after 200 ms, giving the action's dialog time to open.
    auto *chooser = window.findChild<QDialog *>(QStringLiteral("FormOperatingInstructions"));
    // saved becomes false when the chooser did not appear, but the tree capture below still runs.
    bool saved =
        chooser && chooser->isVisible() && chooser->grab().save(folder + QStringLiteral("/operating-instructions.png"));
    if (chooser) {
        chooser->hide();
    }

    // The mouse at rest on the product group of 8100554's family.
    auto *tree = window.findChild<QTreeView *>(QStringLiteral("ProductTree"));
    const auto *model = tree ? qobject_cast<const ProductTreeModel *>(tree->model()) : nullptr;
    const ProductList &list = session.list();
    // The product's first tree node is its family. The family's index in the session tree leads to
    // its parent, the product group.
    const int family = list.treeNodesOf(list.idByPartNo(u"8100554"))[0];
    const int familyIndex = session.tree().indexOfNode(family);
    if (!model || familyIndex < 0) {
        return false;
    }
    const QModelIndex group = model->indexOfNode(session.tree().node(familyIndex).parent);
    // Expands the group and every ancestor up to the root, so the row is visible before scrolling.
    for (QModelIndex up = group; up.isValid(); up = up.parent()) {
        tree->expand(up);
    }
    tree->scrollTo(group, QAbstractItemView::PositionAtTop);
    settle(100);
    // The mouse move goes to the viewport at the centre of the group's row, with local and
    // matching global positions, as a real hover would.
    const QPoint at = tree->visualRect(group).center();
    QMouseEvent move(QEvent::MouseMove, at, tree->viewport()->mapToGlobal(at), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QApplication::sendEvent(tree->viewport(), &move);
    // Allows 600 ms for the popup to appear; it is looked up by object name afterwards.
    settle(600);
    auto *popup = window.findChild<QWidget *>(QStringLiteral("TreePicturePopup"));
    // This picture counts only if the popup is visible, and it is combined with the earlier
    // result.
    saved = popup && popup->isVisible() && window.grab().save(folder + QStringLiteral("/tree-pictures.png")) && saved;
    // A Leave event ends the hover started above before the next picture.
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(tree->viewport(), &leave);
    return saved;
}

// The parts-list window inside the main window with a few products in its first list.
bool savePartsListPicture(MainWindow &window, Session &session, const QString &folder)
{
    // Part numbers that are not found are skipped. Found ones go into parts list 0, which is then
    // made active.
    for (const char *partNo : {"8100554", "GRIF-25-80-PPV-A", "8021164"}) {
        if (session.selectProduct(QString::fromLatin1(partNo), true).found) {
            session.addSelectionToPartsList(0);
        }
    }
    session.setActivePartsList(0);
    auto *show = window.findChild<QAction *>(QStringLiteral("BtnShowPartsList"));
    if (!show) {
        return false;
    }
    show->trigger();
    settle(300);
    // Saved even when none of the products was found.
    return window.grab().save(folder + QStringLiteral("/parts-list.png"));
}

// With a gateway in the installation settings: the delivery-date button after its answer.
bool saveDeliveryDatePicture(MainWindow &window, Session &session, const QString &folder)
{
    // Without online features the picture is skipped and counts as success, so it never lowers the
    // overall result.
    if (!session.workspace().installation().onlineFeaturesEnabled()) {
        return true; // nothing to show without one
    }
    if (!session.selectProduct(QStringLiteral("8100554"), true).found) {
        return false;
    }
    auto *button = window.findChild<QAction *>(QStringLiteral("BtnDeliveryDate"));
    if (!button) {
        return false;
    }
    button->trigger();
    // Waits up to 10 seconds for the answer; the grab happens only if the answer arrived.
    settle(10000, [&session] { return session.detail().deliveryDateAnswered; });
    return session.detail().deliveryDateAnswered && window.grab().save(folder + QStringLiteral("/delivery-date.png"));
}

// Staff with the customer box: the delivery dates and prices of a parts list and of the shown
// product, as the stand-in gateway answers them.
bool saveStaffPricesPicture(MainWindow &window, Session &session, const QString &folder)
{
    auto *customers = window.findChild<QComboBox *>(QStringLiteral("CBCustNo"));
    if (!customers || customers->count() == 0) {
        return false;
    }
    // The first customer is chosen before the parts are added.
    customers->setCurrentIndex(0);
    for (const char *partNo : {"GRIF-25-80-PPV-A", "8021164", "8100554"}) {
        if (session.selectProduct(QString::fromLatin1(partNo), true).found) {
            session.addSelectionToPartsList(0);
        }
    }
    session.setActivePartsList(0);
    auto *show = window.findChild<QAction *>(QStringLiteral("BtnShowPartsList"));
    auto *button = window.findChild<QAction *>(QStringLiteral("BtnDeliveryDate"));
    if (!show || !button) {
        return false;
    }
    show->trigger(); // the parts-list window is made when first shown
    settle(300);
    auto *run = window.findChild<QToolButton *>(QStringLiteral("ButtonDeliveryDatePartsList"));
    if (!run) {
        return false;
    }
    run->click();
    // Waits up to 15 seconds for the parts-list run to finish. The shown product's own delivery
    // date is then requested and awaited for up to 10 seconds.
    settle(15000, [&session] { return !session.partsListRunning(); });
    button->trigger();
    settle(10000, [&session] { return session.detail().deliveryDateAnswered; });
    return session.detail().deliveryDateAnswered && window.grab().save(folder + QStringLiteral("/staff-prices.png"));
}

// The history menu after a few products, and the settings dialog.
bool saveSettingsPictures(MainWindow &window, Session &session, const QString &folder)
{
    // Four products are selected so the history menu has several entries to show.
    for (const char *partNo : {"8021164", "8057748", "8037174", "8100554"}) {
        if (session.selectProduct(QString::fromLatin1(partNo), true).found) {
            session.historyTimerFired(); // as if the product had stayed three seconds
        }
    }
    auto *history = window.findChild<QToolButton *>(QStringLiteral("ButtonHistory"));
    QMenu *menu = history ? history->menu() : nullptr;
    if (!menu) {
        return false;
    }
    // The menu opens just below the history button, in global coordinates. processEvents lets it
    // paint before the grab.
    menu->popup(history->mapToGlobal(QPoint(0, history->height())));
    QApplication::processEvents();
    bool saved = menu->grab().save(folder + QStringLiteral("/history-menu.png"));
    menu->hide();

    auto *options = window.findChild<WindowOptions *>();
    if (!options) {
        return false;
    }
    // Closing the dialog after the grab emits finished, so its choices go back to the session as
    // on any close.
    SettingsDialog *dialog = options->openDialog();
    QApplication::processEvents();
    saved = dialog->grab().save(folder + QStringLiteral("/settings.png")) && saved;
    dialog->close();
    return saved;
}

} // namespace

bool saveCopyPictures(MainWindow &window, Session &session, const QString &folder)
{
    // When the customer box is shown, only the staff prices picture is taken; none of the others.
    if (session.staffCustomer().customerBoxShown) {
        return saveStaffPricesPicture(window, session, folder);
    }
    const ProductList &rows = session.list();
    std::vector<int> selection;
    // Takes the first three rows that are not group headers, in list order.
    for (int i = 0; i < rows.rowCount() && selection.size() < 3; ++i) {
        if (!rows.isGroupHeader(rows.idAt(i))) {
            selection.push_back(rows.idAt(i));
        }
    }
    if (selection.empty()) {
        return false;
    }
    // All three products are selected with the first as the clicked one, so the copy dialog opens
    // for a multiple selection.
    session.clickList(selection, selection.front());
    CopyTableDialog dialog(session, session.selectedProductCount(), &window);
    dialog.show();
    QApplication::processEvents();
    bool saved = dialog.grab().save(folder + QStringLiteral("/copy-dialog.png"));
    dialog.hide();

    auto *cad = window.findChild<QAction *>(QStringLiteral("BtnCAD"));
    QMenu *menu = cad ? cad->menu() : nullptr;
    if (!menu) {
        return false;
    }
    // Returns to a single selection before the link menu opens.
    session.clickList(std::vector<int>{selection.front()}, selection.front());
    // Menus are popped at fixed points inside the window: here a third of the width and 120 pixels
    // down, and later half the width and 80 pixels down for the clipboard menu.
    menu->popup(window.mapToGlobal(QPoint(window.width() / 3, 120)));
    QApplication::processEvents();
    saved = menu->grab().save(folder + QStringLiteral("/link-menu.png")) && saved;
    menu->hide();

    // What a copy in another program does: the clipboard monitoring's menu.
    auto *monitoring = window.findChild<QMenu *>(QStringLiteral("PopupMenuActionOnClipboard"));
    // A missing menu ends the run here, so none of the later pictures are taken.
    if (!monitoring) {
        return false;
    }
    monitoring->popup(window.mapToGlobal(QPoint(window.width() / 2, 80)));
    QApplication::processEvents();
    saved = monitoring->grab().save(folder + QStringLiteral("/clipboard-menu.png")) && saved;
    monitoring->hide();

    // The showcase product with its accessories under it.
    if (session.selectProduct(QStringLiteral("8100554"), true).found) {
        session.expandAccessories();
        QApplication::processEvents();
        saved = window.grab().save(folder + QStringLiteral("/accessories.png")) && saved;
    }
    // Each helper is called on the left of &&, so it runs even after an earlier failure.
    saved = saveArchivePictures(window, session, folder) && saved;
    saved = savePartsListPicture(window, session, folder) && saved;
    // The options of the spreadsheet export, as the "Excel" button shows them.
    ExportOptionsDialog options(session, &window);
    // Prepared for the spreadsheet purpose before it is shown.
    options.prepare(ExportOptionsDialog::Purpose::Spreadsheet);
    options.show();
    QApplication::processEvents();
    saved = options.grab().save(folder + QStringLiteral("/export-options.png")) && saved;
    options.hide();
    saved = saveDeliveryDatePicture(window, session, folder) && saved;
    saved = saveSettingsPictures(window, session, folder) && saved;
    return saved;
}

} // namespace partscope
