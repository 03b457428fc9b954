#pragma once

#include "settings_keys.h"

#include <QByteArray>
#include <QDateTime>
#include <QHash>
#include <QSettings>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <memory>
#include <optional>

namespace partscope {

// Integer text as the store reads it: decimal with an optional sign, or hexadecimal after "$" or
// "0x"; nothing else (no blanks, no trailing text). nullopt when it does not parse or does not fit
// 64 bits.
std::optional<qint64> parseSettingInteger(QStringView text);

// The store's date: days since 30 December 1899, the fraction being the time of day (local time).
QDateTime dateTimeFromDayCount(double days);
std::optional<double> dayCountFromDateTime(const QDateTime &dateTime);

// The per-user settings of the program: one flat key with typed values.
//
// Names are matched without regard to case and always stored in the spelling of the key table, so
// an INI file (case-sensitive on Linux) behaves like the registry key of earlier installations.
// When the store cannot be read, every read gives its default; when it cannot be written, writes
// fail quietly and one notice is offered to the user interface.
//
// On Windows, binary and typed values must go through the registry API inside this class, because
// QSettings writes a QByteArray as "@ByteArray(…)" text, which earlier installations' REG_BINARY and
// REG_DWORD values are not. Elsewhere the values live in our own INI file, where that form is fine.
class SettingsStore final
{
public:
    // The user's store: QSettings("Varnok", "Partscope") in the native format.
    SettingsStore();
    // A store in a given file, for tests and portable installations.
    explicit SettingsStore(const QString &fileName, QSettings::Format format = QSettings::IniFormat);
    ~SettingsStore();
    Q_DISABLE_COPY_MOVE(SettingsStore)

    QString fileName() const;
    bool isReadable() const { return m_readable; }
    bool isWritable() const { return m_writable; }

    bool contains(QStringView name) const;

    // Typed reads; a missing value, or one that cannot be read as the type, gives the default.
    int readInteger(QStringView name, int defaultValue) const;
    bool readBool(QStringView name, bool defaultValue) const; // through the integer reader: non-zero is true
    QString readString(QStringView name, const QString &defaultValue = {}) const;
    QDateTime readDate(QStringView name, const QDateTime &defaultValue) const;
    QByteArray readBinaryStream(QStringView name) const; // empty when missing

    // The same with the key table's default.
    int readInteger(QStringView name, const SettingsContext &context) const;
    bool readBool(QStringView name, const SettingsContext &context) const;
    QString readString(QStringView name, const SettingsContext &context) const;
    QDateTime readDate(QStringView name, const SettingsContext &context) const;

    // Typed writes, kept until sync(); false when the store cannot be written.
    bool writeInteger(QStringView name, int value);
    bool writeBool(QStringView name, bool value); // "0" or "1"
    bool writeString(QStringView name, const QString &value);
    bool writeDate(QStringView name, const QDateTime &value);
    bool writeBinaryStream(QStringView name, const QByteArray &value);

    // The same by table row, reading with the table's default; n is the number of a family member
    // and stays -1 for a single value. Debug builds stop on a type or number that the row does not have.
    bool contains(Setting id, int n = -1) const;
    int readInteger(Setting id, const SettingsContext &context, int n = -1) const;
    bool readBool(Setting id, const SettingsContext &context, int n = -1) const;
    QString readString(Setting id, const SettingsContext &context, int n = -1) const;
    QDateTime readDate(Setting id, const SettingsContext &context, int n = -1) const;
    QByteArray readBinaryStream(Setting id, int n = -1) const;
    bool writeInteger(Setting id, int value, int n = -1);
    bool writeBool(Setting id, bool value, int n = -1);
    bool writeString(Setting id, const QString &value, int n = -1);
    bool writeDate(Setting id, const QDateTime &value, int n = -1);
    bool writeBinaryStream(Setting id, const QByteArray &value, int n = -1);

    // Writes what is pending; false when the store cannot be written.
    bool sync();

    // The close-time save pass runs only after the start-up has loaded the parts lists, so that an
    // aborted start never overwrites the stored values with defaults.
    void markStartupCompleted() { m_startupCompleted = true; }
    bool startupCompleted() const { return m_startupCompleted; }

    // The text to show once when the store cannot be read or written; empty afterwards and while
    // nothing failed.
    QString takeFailureNotice();

private:
    explicit SettingsStore(std::unique_ptr<QSettings> settings);
    void open();
    void fail();
    // Both take the table's spelling of a name.
    QVariant rawValue(const QString &canonical) const;
    bool put(const QString &canonical, const QVariant &value);

    std::unique_ptr<QSettings> m_settings;
    QHash<QString, QStringList> m_storedSpellings; // case-folded name → keys present in the file
    bool m_readable = false;
    bool m_writable = false;
    bool m_startupCompleted = false;
    bool m_failed = false;
    bool m_noticeTaken = false;
};

} // namespace partscope
