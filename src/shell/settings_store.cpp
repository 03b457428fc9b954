/*
 * Keeps the program's per-user settings in a QSettings object and offers typed reads and writes
 * over it. Each setting is addressed either by a free name or by a row of the key table. On
 * construction, open() loads every key once, indexes the keys by case-folded name, and sets the
 * readable and writable flags that every later call checks. A read goes from rawValue, which picks
 * the stored spelling, to a stored* converter that gives nullopt for a missing or unconvertible
 * value, so the caller falls back to its default. A write goes through put, which leaves only the
 * table's spelling in the file. sync() flushes the pending writes, and any refused write or failed
 * flush raises the one-time failure notice.
 */
#include "settings_store.h"

#include <QDate>
#include <QTime>
#include <QtEndian>

#include <cmath>
#include <limits>

namespace partscope {

namespace {

// Day count 0 of the stored date format; dates before it have negative counts.
const QDate kDayZero(1899, 12, 30);
constexpr qint64 kMsecsPerDay = 86400000;
// Days from day zero to the years 100 and 9999, the range a stored date may hold.
constexpr double kFirstDay = -657434.0;
constexpr double kLastDay = 2958466.0;

// Gives the value of one digit in the given base, or -1. In base 10 the letters a–f give 10–15,
// which the final check rejects, so 'a' is no decimal digit.
int digitValue(QChar c, int base)
{
    const char16_t u = c.unicode();
    int d = -1;
    if (u >= u'0' && u <= u'9') {
        d = u - u'0';
    } else if (u >= u'a' && u <= u'f') {
        d = u - u'a' + 10;
    } else if (u >= u'A' && u <= u'F') {
        d = u - u'A' + 10;
    }
    return d < base ? d : -1;
}

// The stored value as a 64-bit integer, whether it came as text or as a number.
std::optional<qint64> storedInteger(const QVariant &v)
{
    // Text values are parsed, so "42" and "$2A" both give 42. Booleans, doubles and other types
    // are not integers here and give nullopt.
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
        return v.toLongLong();
    // An unsigned value above the qint64 maximum would turn negative when converted, so it counts
    // as unreadable.
    case QMetaType::ULongLong:
        if (v.toULongLong() > static_cast<quint64>(std::numeric_limits<qint64>::max())) {
            return std::nullopt;
        }
        return v.toLongLong();
    case QMetaType::QString:
        return parseSettingInteger(v.toString());
    default:
        return std::nullopt;
    }
}

// A value outside int's range, for example 3000000000, is unreadable rather than wrapped, so the
// reader falls back to its default.
std::optional<int> storedInt(const QVariant &v)
{
    const std::optional<qint64> n = storedInteger(v);
    if (!n || *n < std::numeric_limits<int>::min() || *n > std::numeric_limits<int>::max()) {
        return std::nullopt;
    }
    return static_cast<int>(*n);
}

// Any non-zero integer is true, so "2" reads as true; text such as "true" is no integer and gives
// nullopt.
std::optional<bool> storedBool(const QVariant &v)
{
    const std::optional<int> n = storedInt(v);
    return n ? std::optional<bool>(*n != 0) : std::nullopt;
}

std::optional<QString> storedString(const QVariant &v)
{
    switch (v.typeId()) {
    case QMetaType::QString:
        return v.toString();
    case QMetaType::QStringList:
        // An unquoted comma in a hand-edited file splits the text; QSettings writes lists this way.
        return v.toStringList().join(QStringLiteral(", "));
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
        return v.toString();
    default:
        return std::nullopt;
    }
}

// Only an 8-byte array holding a little-endian double day count is a date. Text, a byte array of
// another length, or a count outside the range that dateTimeFromDayCount accepts gives nullopt.
std::optional<QDateTime> storedDate(const QVariant &v)
{
    if (v.typeId() != QMetaType::QByteArray) {
        return std::nullopt;
    }
    const QByteArray bytes = v.toByteArray();
    if (bytes.size() != static_cast<qsizetype>(sizeof(double))) {
        return std::nullopt;
    }
    const QDateTime result = dateTimeFromDayCount(qFromLittleEndian<double>(bytes.constData()));
    return result.isValid() ? std::optional<QDateTime>(result) : std::nullopt;
}

// Anything but a byte array, a missing value included, gives an empty array.
QByteArray storedBytes(const QVariant &v)
{
    return v.typeId() == QMetaType::QByteArray ? v.toByteArray() : QByteArray();
}

// The inverse of storedDate: the day count as 8 little-endian bytes, or nullopt for an invalid
// date-time.
std::optional<QByteArray> encodedDate(const QDateTime &value)
{
    const std::optional<double> days = dayCountFromDateTime(value);
    if (!days) {
        return std::nullopt;
    }
    QByteArray bytes(sizeof(double), Qt::Uninitialized);
    qToLittleEndian(*days, bytes.data());
    return bytes;
}

// The stored name of a row or family member. An accessor of the wrong type would read every value
// as missing, and a number outside the family would write a name no one reads: debug builds stop.
QString memberName(Setting id, SettingType type, int n)
{
    const SettingKey &key = settingKey(id);
    Q_ASSERT_X(key.type == type, "SettingsStore", "accessor type differs from the key table");
    Q_ASSERT_X(key.accepts(n), "SettingsStore", "number outside the family");
    // The asserts vanish in release builds, where the name is built from n as given.
    return key.name(n);
}

} // namespace

// Works in quint64 so that the magnitude of the qint64 minimum, one more than the maximum, still
// fits. The sign comes before the prefix, so "-$10" gives -16 while "$-10" fails at the '-'.
std::optional<qint64> parseSettingInteger(QStringView text)
{
    qsizetype pos = 0;
    bool negative = false;
    if (!text.isEmpty() && (text.front() == QLatin1Char('-') || text.front() == QLatin1Char('+'))) {
        negative = text.front() == QLatin1Char('-');
        ++pos;
    }
    int base = 10;
    const QStringView rest = text.mid(pos);
    if (rest.startsWith(QLatin1Char('$'))) {
        base = 16;
        pos += 1;
    } else if (rest.startsWith(QLatin1String("0x"), Qt::CaseInsensitive)) {
        base = 16;
        pos += 2;
    }
    // A sign or prefix with no digits after it, or empty text, is no number.
    if (pos >= text.size()) {
        return std::nullopt;
    }
    // The largest magnitude allowed: 2^63 - 1 for a positive number, 2^63 for a negative one.
    const quint64 limit = static_cast<quint64>(std::numeric_limits<qint64>::max()) + (negative ? 1 : 0);
    quint64 value = 0;
    for (; pos < text.size(); ++pos) {
        const int d = digitValue(text.at(pos), base);
        // Checks before multiplying that value * base + d stays within limit, so the quint64 never
        // wraps.
        if (d < 0 || value > (limit - static_cast<quint64>(d)) / static_cast<quint64>(base)) {
            return std::nullopt;
        }
        value = value * static_cast<quint64>(base) + static_cast<quint64>(d);
    }
    if (!negative) {
        return static_cast<qint64>(value);
    }
    // 2^63 cannot be negated as a qint64, so the minimum is returned directly.
    if (value == limit) {
        return std::numeric_limits<qint64>::min();
    }
    return -static_cast<qint64>(value);
}

QDateTime dateTimeFromDayCount(double days)
{
    // A non-finite or out-of-range count gives an invalid QDateTime, which storedDate treats as no
    // value.
    if (!std::isfinite(days) || days < kFirstDay || days > kLastDay) {
        return {};
    }
    // Before day zero the whole days count backwards while the fraction still runs forwards.
    const double whole = std::trunc(days);
    // Example: 2.5 gives whole 2 and 43200000 ms, so 1 January 1900 at 12:00; -1.25 gives whole -1
    // and six hours, so 29 December 1899 at 06:00. The cap keeps a fraction that rounds up to a
    // full day on the same date.
    const qint64 msecs = std::min<qint64>(std::llround(std::fabs(days - whole) * kMsecsPerDay), kMsecsPerDay - 1);
    return QDateTime(kDayZero.addDays(static_cast<qint64>(whole)),
                     QTime::fromMSecsSinceStartOfDay(static_cast<int>(msecs)));
}

std::optional<double> dayCountFromDateTime(const QDateTime &dateTime)
{
    if (!dateTime.isValid()) {
        return std::nullopt;
    }
    // The count is in local time, so a UTC value is converted first. For a negative day the
    // fraction is subtracted, which matches how dateTimeFromDayCount splits the count.
    const QDateTime local = dateTime.toLocalTime();
    const auto days = static_cast<double>(kDayZero.daysTo(local.date()));
    const double fraction = local.time().msecsSinceStartOfDay() / static_cast<double>(kMsecsPerDay);
    return days < 0 ? days - fraction : days + fraction;
}

SettingsStore::SettingsStore()
    : SettingsStore(std::make_unique<QSettings>(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("Varnok"),
                                                QStringLiteral("Partscope")))
{
}

SettingsStore::SettingsStore(const QString &fileName, QSettings::Format format)
    : SettingsStore(std::make_unique<QSettings>(fileName, format))
{
}

// Every constructor ends here, so the flags and the spelling index are set before any other call.
SettingsStore::SettingsStore(std::unique_ptr<QSettings> settings) : m_settings(std::move(settings))
{
    open();
}

SettingsStore::~SettingsStore() = default;

void SettingsStore::open()
{
    // QSettings reads the file when first asked for a key: only then does its status tell whether
    // the file could be read.
    const QStringList keys = m_settings->allKeys();
    m_readable = m_settings->status() == QSettings::NoError;
    if (m_readable) {
        for (const QString &key : keys) {
            // All spellings of one name collect under its case-folded form; for example, "Width"
            // and "WIDTH" both go under "width".
            m_storedSpellings[key.toCaseFolded()].append(key);
        }
    }
    // An unreadable store is not written either, so that a damaged file stays as it is.
    m_writable = m_readable && m_settings->isWritable();
    if (!m_writable) {
        fail();
    }
}

void SettingsStore::fail()
{
    m_failed = true;
}

QString SettingsStore::fileName() const
{
    return m_settings->fileName();
}

// Gives the text once after the first failure; later calls, and calls before any failure, give an
// empty string.
QString SettingsStore::takeFailureNotice()
{
    if (!m_failed || m_noticeTaken) {
        return {};
    }
    m_noticeTaken = true;
    return QStringLiteral("Settings cannot be saved; changes will not be kept.");
}

bool SettingsStore::contains(QStringView name) const
{
    // An unreadable store contains nothing, matching rawValue, so callers see defaults throughout.
    return m_readable && !m_storedSpellings.value(canonicalSettingName(name).toCaseFolded()).isEmpty();
}

bool SettingsStore::contains(Setting id, int n) const
{
    Q_ASSERT(settingKey(id).accepts(n));
    return m_readable && !m_storedSpellings.value(settingKey(id).name(n).toCaseFolded()).isEmpty();
}

QVariant SettingsStore::rawValue(const QString &canonical) const
{
    if (!m_readable) {
        return {};
    }
    const QStringList spellings = m_storedSpellings.value(canonical.toCaseFolded());
    if (spellings.isEmpty()) {
        return {};
    }
    // The table's own spelling wins when present; otherwise the first stored spelling found in the
    // file is read.
    return m_settings->value(spellings.contains(canonical) ? canonical : spellings.constFirst());
}

// Every write ends here, and a refused write marks the failure so that the notice is offered.
bool SettingsStore::put(const QString &canonical, const QVariant &value)
{
    if (!m_writable) {
        fail();
        return false;
    }
    QStringList &spellings = m_storedSpellings[canonical.toCaseFolded()];
    // The same value under the same name: the file need not be written again for it.
    if (spellings == QStringList{canonical} && m_settings->value(canonical) == value) {
        return true;
    }
    // Removes the other spellings, so the file keeps one key per name and a later read cannot pick
    // up an older, differently cased value.
    for (const QString &other : std::as_const(spellings)) {
        if (other != canonical) {
            m_settings->remove(other);
        }
    }
    m_settings->setValue(canonical, value);
    // Keeps the index in step with the file without reading the keys again.
    spellings = QStringList{canonical};
    return true;
}

bool SettingsStore::sync()
{
    if (!m_writable) {
        fail();
        return false;
    }
    m_settings->sync();
    // A failed flush closes the store to further writes, so later changes are refused and reported
    // rather than dropped unnoticed.
    if (m_settings->status() != QSettings::NoError) {
        m_writable = false;
        fail();
        return false;
    }
    return true;
}

int SettingsStore::readInteger(QStringView name, int defaultValue) const
{
    return storedInt(rawValue(canonicalSettingName(name))).value_or(defaultValue);
}

bool SettingsStore::readBool(QStringView name, bool defaultValue) const
{
    return storedBool(rawValue(canonicalSettingName(name))).value_or(defaultValue);
}

QString SettingsStore::readString(QStringView name, const QString &defaultValue) const
{
    return storedString(rawValue(canonicalSettingName(name))).value_or(defaultValue);
}

QDateTime SettingsStore::readDate(QStringView name, const QDateTime &defaultValue) const
{
    return storedDate(rawValue(canonicalSettingName(name))).value_or(defaultValue);
}

QByteArray SettingsStore::readBinaryStream(QStringView name) const
{
    return storedBytes(rawValue(canonicalSettingName(name)));
}

int SettingsStore::readInteger(QStringView name, const SettingsContext &context) const
{
    // The default comes from the key table for this name and context and is converted to the
    // accessor's type.
    return readInteger(name, settingDefault(name, context).toInt());
}

bool SettingsStore::readBool(QStringView name, const SettingsContext &context) const
{
    return readBool(name, settingDefault(name, context).toBool());
}

QString SettingsStore::readString(QStringView name, const SettingsContext &context) const
{
    return readString(name, settingDefault(name, context).toString());
}

QDateTime SettingsStore::readDate(QStringView name, const SettingsContext &context) const
{
    return readDate(name, settingDefault(name, context).toDateTime());
}

bool SettingsStore::writeInteger(QStringView name, int value)
{
    return put(canonicalSettingName(name), value);
}

bool SettingsStore::writeBool(QStringView name, bool value)
{
    // Stored as text so that storedBool reads it back through the integer parser.
    return put(canonicalSettingName(name), value ? QStringLiteral("1") : QStringLiteral("0"));
}

bool SettingsStore::writeString(QStringView name, const QString &value)
{
    return put(canonicalSettingName(name), value);
}

bool SettingsStore::writeDate(QStringView name, const QDateTime &value)
{
    const std::optional<QByteArray> bytes = encodedDate(value);
    // An invalid date gives false before put is reached, so the store is untouched and no failure
    // is recorded.
    return bytes && put(canonicalSettingName(name), *bytes);
}

bool SettingsStore::writeBinaryStream(QStringView name, const QByteArray &value)
{
    return put(canonicalSettingName(name), value);
}

int SettingsStore::readInteger(Setting id, const SettingsContext &context, int n) const
{
    // memberName checks that the row is an integer row and that n is a member of its family.
    const std::optional<int> stored = storedInt(rawValue(memberName(id, SettingType::Integer, n)));
    return stored ? *stored : settingDefault(id, context, n).toInt();
}

bool SettingsStore::readBool(Setting id, const SettingsContext &context, int n) const
{
    const std::optional<bool> stored = storedBool(rawValue(memberName(id, SettingType::Boolean, n)));
    return stored ? *stored : settingDefault(id, context, n).toBool();
}

QString SettingsStore::readString(Setting id, const SettingsContext &context, int n) const
{
    const std::optional<QString> stored = storedString(rawValue(memberName(id, SettingType::String, n)));
    return stored ? *stored : settingDefault(id, context, n).toString();
}

QDateTime SettingsStore::readDate(Setting id, const SettingsContext &context, int n) const
{
    const std::optional<QDateTime> stored = storedDate(rawValue(memberName(id, SettingType::Date, n)));
    return stored ? *stored : settingDefault(id, context, n).toDateTime();
}

QByteArray SettingsStore::readBinaryStream(Setting id, int n) const
{
    return storedBytes(rawValue(memberName(id, SettingType::Binary, n)));
}

bool SettingsStore::writeInteger(Setting id, int value, int n)
{
    return put(memberName(id, SettingType::Integer, n), value);
}

bool SettingsStore::writeBool(Setting id, bool value, int n)
{
    return put(memberName(id, SettingType::Boolean, n), value ? QStringLiteral("1") : QStringLiteral("0"));
}

bool SettingsStore::writeString(Setting id, const QString &value, int n)
{
    return put(memberName(id, SettingType::String, n), value);
}

bool SettingsStore::writeDate(Setting id, const QDateTime &value, int n)
{
    const std::optional<QByteArray> bytes = encodedDate(value);
    return bytes && put(memberName(id, SettingType::Date, n), *bytes);
}

bool SettingsStore::writeBinaryStream(Setting id, const QByteArray &value, int n)
{
    return put(memberName(id, SettingType::Binary, n), value);
}

} // namespace partscope
