#pragma once

#include <QImage>
#include <QObject>
#include <QUrl>

#include <memory>

namespace partscope {

class DetailPanel;
class PictureCache;
class Session;
class WebPictures;
enum class PictureKind;

// The shown product's photo and symbol for the detail panel: from the picture archive, else from
// the media server through the cache, shown when they arrive (a late answer for a product no
// longer shown is dropped).
class ProductPictures final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ProductPictures)

public:
    ProductPictures(Session &session, DetailPanel &panel, QObject *parent = nullptr);
    ~ProductPictures() override;

    // The shown product changed (or the archive opened).
    void show();
    // A picture of the shown product from the archive, as a bitmap on the clipboard.
    void copy(PictureKind kind) const;

private:
    QImage archivePicture(PictureKind kind) const;
    void arrived(const QUrl &url, const QByteArray &jpeg);

    Session &m_session;
    DetailPanel &m_panel;
    std::unique_ptr<PictureCache> m_cache;
    WebPictures *m_web = nullptr;
    QUrl m_photoUrl;
    QUrl m_symbolUrl;
    QImage m_photo;
    QImage m_symbol;
};

} // namespace partscope
