#pragma once

#include <QDialog>

namespace partscope {

class Session;
struct AboutView;

// Program and catalogue version and the licences of the libraries the program links.
class AboutDialog final : public QDialog
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(AboutDialog)

public:
    explicit AboutDialog(const AboutView &view, QWidget *parent = nullptr);

    // Opens the dialog for the session's catalogue and language, window-modal; it deletes itself.
    static AboutDialog *openFor(const Session &session, QWidget *parent);
};

} // namespace partscope
