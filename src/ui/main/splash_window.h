#pragma once

#include <QWidget>

class QLabel;

namespace partscope {

// Shown from program entry until the first activation has finished.
class SplashWindow final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(SplashWindow)

public:
    explicit SplashWindow(QWidget *parent = nullptr);
    // "Version …" in the language of the pack the program starts in.
    void showLanguage(int pack);

private:
    QLabel *m_version = nullptr;
};

} // namespace partscope
