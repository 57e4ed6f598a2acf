/*
 * Returns the bytes of a Qt resource by path and throws EReadError when there is none.
 * Uncompressed data is viewed in place; compressed data is unpacked into a static cache.
 */
#include <QResource>

#include <map>

#include "../LayoutReader.h"
#include "../SysUtils.h"

std::string_view LoadResource(const std::string& path)
{
    const QResource resource(":/" + QString::fromStdString(path));
    if (!resource.isValid()) throw EReadError("The program holds no resource " + path);
    if (resource.compressionAlgorithm() == QResource::NoCompression)
        return {reinterpret_cast<const char*>(resource.data()), static_cast<size_t>(resource.size())};
    // A compressed one is unpacked once and kept.
    static std::map<std::string, QByteArray> unpacked;
    // The cache is keyed by path, so each compressed resource is unpacked at most once. Map nodes
    // never move, so earlier views stay valid.
    auto [entry, added] = unpacked.try_emplace(path);
    if (added) entry->second = resource.uncompressedData();
    return {entry->second.constData(), static_cast<size_t>(entry->second.size())};
}
