/*
 * Turns values into the bytes of record files and back. RecordWriter appends encoded fields to one
 * buffer, which writeRecordFile puts on disk; readRecordFile supplies the bytes that RecordReader
 * walks through with a single position. All of its read methods go through nextField, and the
 * first stop is kept, so a caller may read on and check once. Fixed values have their own pair of
 * conversions in whole units of 1/10000, which avoids rounding through a double.
 */
#include "files/record_syntax.h"

#include "shared/runtime_error.h"

#include <QFile>
#include <QSaveFile>
#include <array>
#include <charconv>
#include <limits>

namespace {
// The characters of the bytes 0x80 to 0x9F; the unassigned ones stand for themselves.
constexpr std::array<char16_t, 32> cp1252High = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

bool isAsciiDigit(char c) {
    return c >= '0' && c <= '9';
}

// "-" digits "." digits, with at least one digit and each part optional.
bool isNumberText(QByteArrayView s) {
    const char* p = s.begin();
    const char* const end = s.end();
    if (p != end && *p == '-') ++p;
    const char* const digitsFrom = p;
    while (p != end && isAsciiDigit(*p))
        ++p;
    bool digits = p != digitsFrom;
    if (p != end && *p == '.') {
        const char* const fractionFrom = ++p;
        while (p != end && isAsciiDigit(*p))
            ++p;
        digits = digits || p != fractionFrom;
    }
    // "-" and "." alone fail for want of a digit; "1.2.3" fails because the second point is left
    // over.
    return digits && p == end;
}

// The offset of the comma or line end that ends a field, or the size when none follows.
qsizetype fieldEnd(QByteArrayView bytes, qsizetype from) {
    const char* const end = bytes.end();
    const char* p = bytes.begin() + from;
    while (p != end && *p != ',' && *p != '\r' && *p != '\n')
        ++p;
    return p - bytes.begin();
}

std::optional<double> numberOf(QByteArrayView s) {
    if (!isNumberText(s)) return std::nullopt;
    double value = 0;
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value, std::chars_format::fixed);
    // from_chars reports too large and too small with the same code and leaves value alone. A
    // nonzero digit before the point means too large; otherwise the number is a tiny fraction.
    if (ec == std::errc::result_out_of_range) {
        // Too small to hold is zero; too large is not a number that any field can take.
        const qsizetype point = s.indexOf('.');
        const QByteArrayView whole = point < 0 ? s : s.first(point);
        for (const char c : whole)
            if (c >= '1' && c <= '9') return std::nullopt;
        return s.startsWith('-') ? -0.0 : 0.0;
    }
    if (ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
    return value;
}
} // namespace

QString decodeWindows1252(QByteArrayView bytes) {
    QString text(bytes.size(), Qt::Uninitialized);
    QChar* out = text.data();
    for (const char b : bytes) {
        // char may be signed, so without the cast a byte such as 0xE4 could turn negative and give
        // a wrong character. The mask 0xE0 leaves 0x80 for exactly the bytes 0x80 to 0x9F.
        const auto u = static_cast<unsigned char>(b);
        *out++ = QChar((u & 0xE0) == 0x80 ? cp1252High[u - 0x80] : char16_t(u));
    }
    return text;
}

std::optional<unsigned char> windows1252Code(QChar c) {
    const char16_t u = c.unicode();
    if (u < 0x80 || (u >= 0xA0 && u <= 0xFF)) return static_cast<unsigned char>(u);
    // Code points 0x80 to 0x9F are looked up as well: 0x81 is in the table and keeps its byte,
    // while 0x80 is not and has no code.
    for (std::size_t i = 0; i < cp1252High.size(); ++i)
        if (cp1252High[i] == u) return static_cast<unsigned char>(0x80 + i);
    return std::nullopt;
}

QByteArray encodeWindows1252(QStringView text) {
    QByteArray bytes;
    bytes.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        // A character beyond the 16-bit range is one character in two halves: one "?".
        if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) ++i;
        bytes += static_cast<char>(windows1252Code(c).value_or('?'));
    }
    return bytes;
}

QString numberFieldText(Fixed value) {
    // Units are ten-thousandths: -22500 gives magnitude 22500, whole part 2 and fraction 2500,
    // written as "-2.25".
    const qint64 units = value.units();
    // The magnitude of the smallest value has no positive qint64.
    const quint64 magnitude = units < 0 ? quint64(-(units + 1)) + 1 : quint64(units);
    QString text = QString::number(magnitude / 10000);
    if (const quint64 fraction = magnitude % 10000; fraction != 0) {
        // The padding keeps leading zeros: a fraction of 5 units becomes "0005", not "5", which
        // would read as 0.5.
        QString digits = QString::number(fraction).rightJustified(4, u'0');
        while (digits.endsWith(u'0'))
            digits.chop(1);
        text += u'.' + digits;
    }
    return units < 0 ? u'-' + text : text;
}

Fixed numberFieldValue(QByteArrayView field) {
    if (!isNumberText(field)) throw RuntimeError(rt::type_mismatch);
    const bool negative = field.startsWith('-');
    const QByteArrayView digits = negative ? field.sliced(1) : field;
    const qsizetype point = digits.indexOf('.');
    QByteArrayView whole = point < 0 ? digits : digits.first(point);
    QByteArrayView fraction = point < 0 ? QByteArrayView() : digits.sliced(point + 1);
    // Zeros that carry no value are dropped first, so that the length checks below count only
    // digits that matter: "1.50000" stays on the exact path.
    while (whole.startsWith('0'))
        whole = whole.sliced(1);
    while (fraction.endsWith('0'))
        fraction.chop(1);
    constexpr qsizetype decimals = 4;
    if (fraction.size() > decimals) {
        const auto value = numberOf(field);
        // The form was checked above, so no value here can only mean a number beyond the double
        // range.
        if (!value) throw RuntimeError(rt::overflow);
        return Fixed::fromDouble(*value);
    }
    // The range ends at 922337203685477.5807: fifteen whole digits, and nineteen digits in all fit an
    // unsigned 64-bit count.
    constexpr qsizetype most_whole_digits = 15;
    if (whole.size() > most_whole_digits) throw RuntimeError(rt::overflow);
    quint64 units = 0;
    for (const char c : whole)
        units = units * 10 + quint64(c - '0');
    // Missing decimals count as 0, so the result is always in units: "2.5" gives 2, then 5, 0, 0,
    // 0, which is 25000.
    for (qsizetype i = 0; i < decimals; ++i)
        units = units * 10 + (i < fraction.size() ? quint64(fraction[i] - '0') : 0);
    constexpr auto largest = quint64(std::numeric_limits<qint64>::max());
    // The smallest value's magnitude is one more than the largest value.
    if (units > (negative ? largest + 1 : largest)) throw RuntimeError(rt::overflow);
    // The subtraction wraps in unsigned arithmetic, so the magnitude largest + 1 becomes the
    // smallest qint64 without a signed overflow.
    return Fixed::fromUnits(negative ? qint64(0 - units) : qint64(units));
}

void RecordWriter::beginField() {
    // The comma is written ahead of a field, never behind it, so a record does not end in one that
    // would read back as an extra empty field.
    if (recordOpen_) bytes_ += ',';
    recordOpen_ = true;
}

RecordWriter& RecordWriter::text(QStringView value) {
    beginField();
    bytes_ += '"';
    bytes_ += encodeWindows1252(value).replace('"', '\'');
    bytes_ += '"';
    return *this;
}

RecordWriter& RecordWriter::number(qint64 value) {
    beginField();
    bytes_ += QByteArray::number(value);
    return *this;
}

RecordWriter& RecordWriter::number(Fixed value) {
    beginField();
    bytes_ += numberFieldText(value).toLatin1();
    return *this;
}

RecordWriter& RecordWriter::endRecord() {
    bytes_ += "\r\n";
    recordOpen_ = false;
    return *this;
}

bool writeRecordFile(const QString& path, const QByteArray& bytes) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) return false;
    // A failing buffered write shows only in the flush: commit would replace the previous file with the
    // truncated new one and report success. Leaving without commit discards the new file.
    if (file.write(bytes) != bytes.size() || !file.flush()) return false;
    return file.commit();
}

std::optional<QByteArray> readRecordFile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
    QByteArray bytes = file.readAll();
    // readAll returns whatever it got before a failure, so the error state is tested to keep a
    // partial file from passing as a whole one.
    if (file.error() != QFileDevice::NoError) return std::nullopt;
    return bytes;
}

RecordReader::RecordReader(QByteArray windows1252) : bytes_(std::move(windows1252)) {}

bool RecordReader::atEnd() const {
    // After a closing comma the position can be at the end while one empty field is still owed.
    return pos_ >= bytes_.size() && !fieldPending_;
}

// Leaves the reader behind the comma or the line end that ends the field.
void RecordReader::skipToFieldEnd() {
    const qsizetype n = bytes_.size();
    pos_ = fieldEnd(bytes_, pos_);
    if (pos_ >= n) return;
    if (bytes_[pos_] == ',') {
        // Only a comma promises another field; a line end at the end of the file does not.
        fieldPending_ = true;
    } else if (bytes_[pos_] == '\r' && pos_ + 1 < n && bytes_[pos_ + 1] == '\n') {
        ++pos_;
    }
    ++pos_;
}

void RecordReader::stopAt(Stop why, qsizetype offset) {
    stop_ = why;
    stopOffset_ = offset;
}

std::optional<QByteArrayView> RecordReader::nextField() {
    // A stop is final, so the reason and offset of the first failure are never overwritten by
    // later reads.
    if (stop_ != Stop::none) return std::nullopt;
    const qsizetype n = bytes_.size();
    while (pos_ < n && bytes_[pos_] == ' ')
        ++pos_;
    // Taken after the blanks, so a reported offset points at the field itself.
    fieldStart_ = pos_;
    if (pos_ >= n) {
        if (!fieldPending_) {
            stopAt(Stop::end_of_text, pos_);
            return std::nullopt;
        }
        // The owed field is given out once: "a," yields "a", then an empty field, then
        // end_of_text.
        fieldPending_ = false;
        return QByteArrayView();
    }
    fieldPending_ = false;

    if (bytes_[pos_] == '"') {
        const qsizetype close = bytes_.indexOf('"', pos_ + 1);
        if (close < 0) {
            stopAt(Stop::missing_quote, pos_);
            return std::nullopt;
        }
        // The view points into bytes_, which is const and never reallocated. Commas and line ends
        // between the quotes belong to the text, since only the next quote was searched for.
        const QByteArrayView field = QByteArrayView(bytes_).sliced(pos_ + 1, close - pos_ - 1);
        pos_ = close + 1;
        skipToFieldEnd();
        return field;
    }
    const qsizetype start = pos_;
    pos_ = fieldEnd(bytes_, start);
    qsizetype end = pos_;
    // Trailing blanks are cut for unquoted fields only; inside quotes they are kept.
    while (end > start && bytes_[end - 1] == ' ')
        --end;
    skipToFieldEnd();
    return QByteArrayView(bytes_).sliced(start, end - start);
}

std::optional<QString> RecordReader::readText() {
    const auto field = nextField();
    if (!field) return std::nullopt;
    return decodeWindows1252(*field);
}

std::optional<double> RecordReader::readNumber() {
    const auto field = nextField();
    if (!field) return std::nullopt;
    const auto value = numberOf(*field);
    // The position has already moved past the field, so the stop is placed at the start remembered
    // by nextField.
    if (!value) stopAt(Stop::not_a_number, fieldStart_);
    return value;
}

std::optional<QByteArrayView> RecordReader::readNumberText() {
    const auto field = nextField();
    if (!field) return std::nullopt;
    // The double serves only as a check here; the caller gets the digits themselves and can
    // convert them exactly.
    if (!numberOf(*field)) {
        stopAt(Stop::not_a_number, fieldStart_);
        return std::nullopt;
    }
    return field;
}

int RecordReader::stopLine() const {
    if (stop_ == Stop::none) return 0;
    int line = 1;
    // Counts the line ends before the stop, with CR LF as one: for a stop at offset 3 after "a",
    // CR, LF the result is 2. Line ends inside quoted texts count too, so this is a line of the
    // file, not a record number.
    for (qsizetype i = 0; i < stopOffset_; ++i) {
        if (bytes_[i] == '\r') {
            ++line;
            if (i + 1 < stopOffset_ && bytes_[i + 1] == '\n') ++i;
        } else if (bytes_[i] == '\n') {
            ++line;
        }
    }
    return line;
}
