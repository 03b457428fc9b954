#include "documentation_pictures.h"

#include "shell/session.h"
#include "ui/dialogs/copy_table_dialog.h"
#include "ui/main/main_window.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QPixmap>
#include <QToolButton>

namespace partscope {

bool saveCopyPictures(MainWindow &window, Session &session, const QString &folder)
{
    const ProductList &rows = session.list();
    std::vector<int> selection;
    for (int i = 0; i < rows.rowCount() && selection.size() < 3; ++i) {
        if (!rows.isGroupHeader(rows.idAt(i))) {
            selection.push_back(rows.idAt(i));
        }
    }
    if (selection.empty()) {
        return false;
    }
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
    session.clickList(std::vector<int>{selection.front()}, selection.front());
    menu->popup(window.mapToGlobal(QPoint(window.width() / 3, 120)));
    QApplication::processEvents();
    saved = menu->grab().save(folder + QStringLiteral("/link-menu.png")) && saved;
    menu->hide();

    // The showcase product with its accessories under it.
    if (session.selectProduct(QStringLiteral("8100554"), true).found) {
        session.expandAccessories();
        QApplication::processEvents();
        saved = window.grab().save(folder + QStringLiteral("/accessories.png")) && saved;
    }
    return saved;
}

} // namespace partscope
