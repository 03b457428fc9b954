#pragma once

#include "catalogue/prepared_catalogue.h"

#include <QByteArray>
#include <QHash>
#include <QString>

#include <optional>

namespace partscope {

// Where catalogue resources come from. Names are matched without regard to case.
class ResourceSource
{
public:
    virtual ~ResourceSource() = default;
    // The resource's bytes, or a null array when there is no such resource.
    virtual QByteArray bytes(const QString &name) const = 0;
    // What the build derived from these resources, when there is such a file.
    virtual const PreparedCatalogue *prepared() const { return nullptr; }
};

// The resources compiled into the program (":/catalogue/<NAME>"), read in place without a copy.
class EmbeddedResources final : public ResourceSource
{
public:
    EmbeddedResources();
    QByteArray bytes(const QString &name) const override;
    const PreparedCatalogue *prepared() const override { return m_prepared ? &*m_prepared : nullptr; }

private:
    QHash<QString, QString> m_paths; // upper-case name -> resource path
    QByteArray m_preparedBytes;
    std::optional<PreparedCatalogue> m_prepared;
};

// Resource files in a folder: real catalogue files or test fixtures.
class DirectoryResources final : public ResourceSource
{
public:
    // With a prepared file (as the build writes it), lists are read from it where it matches.
    explicit DirectoryResources(const QString &folder, const QString &preparedFile = QString());
    QByteArray bytes(const QString &name) const override;
    const PreparedCatalogue *prepared() const override { return m_prepared ? &*m_prepared : nullptr; }

private:
    QHash<QString, QString> m_paths;
    QByteArray m_preparedBytes;
    std::optional<PreparedCatalogue> m_prepared;
};

} // namespace partscope
