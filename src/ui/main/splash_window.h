#pragma once

#include <QWidget>

namespace partscope {

// Shown from program entry until the first activation has finished.
class SplashWindow final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(SplashWindow)

public:
    explicit SplashWindow(QWidget *parent = nullptr);
};

} // namespace partscope
