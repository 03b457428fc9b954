#pragma once

#include "catalogue/resource_source.h"

namespace partscope {

// The same resources without what the build prepared from them: every list is decoded and every
// row and key derived at start, as with a catalogue folder read at run time.
class DecodedResources final : public ResourceSource
{
public:
    explicit DecodedResources(const ResourceSource &resources) : m_resources(resources) {}
    QByteArray bytes(const QString &name) const override { return m_resources.bytes(name); }

private:
    const ResourceSource &m_resources;
};

} // namespace partscope
