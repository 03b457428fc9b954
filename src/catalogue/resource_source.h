#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>

namespace partscope {

// Where catalogue resources come from. Names are matched without regard to case.
class ResourceSource
{
public:
    virtual ~ResourceSource() = default;
    // The resource's bytes, or a null array when there is no such resource.
    virtual QByteArray bytes(const QString &name) const = 0;
};

// The resources compiled into the program (":/catalogue/<NAME>"), read in place without a copy.
class EmbeddedResources final : public ResourceSource
{
public:
    EmbeddedResources();
    QByteArray bytes(const QString &name) const override;

private:
    QHash<QString, QString> m_paths; // upper-case name -> resource path
};

// Resource files in a folder: real catalogue files or test fixtures.
class DirectoryResources final : public ResourceSource
{
public:
    explicit DirectoryResources(const QString &folder);
    QByteArray bytes(const QString &name) const override;

private:
    QHash<QString, QString> m_paths;
};

} // namespace partscope
