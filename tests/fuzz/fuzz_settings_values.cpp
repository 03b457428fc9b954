// The user's settings store as a damaged or hand-edited INI file gives it: every value of the key
// table read with its own type, and by name with every other type, then the values each window
// reads at its creation. Reading never writes the file; after an explicit save the store reads
// again.
#include "shell/app_settings.h"
#include "shell/export_settings.h"
#include "shell/history_settings.h"
#include "shell/main_window_settings.h"
#include "shell/parts_list_settings.h"
#include "shell/settings_keys.h"
#include "shell/settings_store.h"
#include "shell/window_geometry.h"

#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

using namespace partscope;

QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void readEveryValue(const SettingsStore &store, const SettingsContext &context)
{
    for (const SettingKey &key : settingKeys()) {
        // The first and last members stand for a family: every member goes the same way.
        std::vector<int> numbers{-1};
        if (key.isFamily()) {
            numbers = {key.first, key.last};
        }
        for (const int n : numbers) {
            (void)store.contains(key.id, n);
            switch (key.type) {
            case SettingType::Integer:
                (void)store.readInteger(key.id, context, n);
                break;
            case SettingType::Boolean:
                (void)store.readBool(key.id, context, n);
                break;
            case SettingType::String:
                (void)store.readString(key.id, context, n);
                break;
            case SettingType::Date:
                (void)store.readDate(key.id, context, n);
                break;
            case SettingType::Binary:
                (void)store.readBinaryStream(key.id, n);
                break;
            }
            // By name, each value read as every type: a value of the wrong type gives the default.
            const QString name = key.name(n);
            (void)store.readInteger(name, 7);
            (void)store.readBool(name, true);
            (void)store.readString(name, QStringLiteral("default"));
            (void)store.readDate(name, QDateTime());
            (void)store.readBinaryStream(name);
        }
    }
    (void)loadHistorySettings(store, context);
    (void)loadPartsListSettings(store, context);
    (void)loadExportSettings(store, context);
    (void)readCadWindowSettings(store, context);
    for (const SecondaryWindow window :
         {SecondaryWindow::ReverseAccessories, SecondaryWindow::CadDownload, SecondaryWindow::Preview3D,
          SecondaryWindow::Diagram, SecondaryWindow::PartsList}) {
        (void)readWindowGeometry(store, window, context, PartsListPlacement::None);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    static QTemporaryDir scratch;
    const QString path = scratch.filePath(QStringLiteral("Partscope.ini"));
    const QByteArray bytes(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size()) {
            std::abort();
        }
    }
    SettingsContext context;
    bool readable = false;
    {
        const SettingsStore store(path);
        readable = store.isReadable();
        readEveryValue(store, context);
    }
    if (fileBytes(path) != bytes) {
        std::abort(); // reading wrote the file
    }

    // The start-up reads (which store a new installation GUID in place of "X"), then a save.
    {
        SettingsStore store(path);
        const AppSettings app = loadAppSettings(store, context);
        const MainWindowSettings window = loadMainWindowSettings(store, context);
        (void)saveAppSettings(store, app, context);
        (void)saveMainWindowSettings(store, window, context);
        (void)store.sync();
    }
    const SettingsStore again(path);
    if (readable && !again.isReadable()) {
        std::abort(); // a save left a file the store cannot read
    }
    return 0;
}
