#pragma once

#include "shared/fixed.h"

#include <QByteArray>
#include <QString>
#include <optional>

// The record syntax of the analysis, project and settings files: comma-separated fields, texts between
// double quotes, numbers unquoted with "." as the decimal point, CR LF after each record, the bytes in
// Windows-1252.

// Windows-1252 is Latin-1 except for 0x80 to 0x9F, where it holds the euro sign, typographic quotes and
// dashes and a few letters. Its five unassigned bytes (0x81, 0x8D, 0x8F, 0x90, 0x9D) decode to the
// control characters of the same number, as Windows decodes them, so that every byte sequence comes back
// unchanged. A character that Windows-1252 cannot hold is encoded as "?".
QString decodeWindows1252(QByteArrayView bytes);
QByteArray encodeWindows1252(QStringView text);
// The Windows-1252 code of a character, or nothing for a character that Windows-1252 cannot hold.
std::optional<unsigned char> windows1252Code(QChar c);

// A number field: no quotes, "." as the decimal point, no grouping, no leading blank and no trailing
// zeros after the point (350, 7.5, -2.25, 0, 0.5).
QString numberFieldText(Fixed value);
// The stored value of a number field that RecordReader::readNumberText returned, the reverse of
// numberFieldText: exact for a number of at most four decimals (trailing zeros aside), as the writers
// write every value; any other number is its double rounded as Fixed::fromDouble rounds it. A value
// beyond the four-decimal range is run-time error 6, a text that is no number field 13.
Fixed numberFieldValue(QByteArrayView field);

// Builds the bytes of a record file. Fields of one record are separated by commas; a text is written
// between double quotes without escaping. A double quote inside a text would end the field early and
// cut every later field of the file apart, so it is written as an apostrophe.
class RecordWriter {
public:
    RecordWriter& text(QStringView value);
    RecordWriter& number(qint64 value);
    RecordWriter& number(Fixed value);
    RecordWriter& endRecord();

    const QByteArray& bytes() const { return bytes_; }

private:
    void beginField();

    QByteArray bytes_;
    bool recordOpen_ = false;
};

// Replaces the file at path with the bytes as one step: the previous file stays whole unless the new
// one has been written completely. False when the file could not be replaced.
bool writeRecordFile(const QString& path, const QByteArray& bytes);
// The whole file at path, or nothing when it cannot be opened or read: a missing file, a missing folder,
// a folder in its place.
std::optional<QByteArray> readRecordFile(const QString& path);

// Reads the fields of a whole file's bytes one after the other, whatever lines they stand on. Blanks
// before a field are skipped. A field that starts with a double quote runs to the next double quote,
// line ends included, and the rest up to the next comma or line end is skipped; any other field runs to
// the next comma or line end and loses its trailing blanks. CR LF, CR and LF each end a line. The
// characters that shape a record are the same single bytes in Windows-1252 as in ASCII, so the reader
// works on the bytes and decodes only the texts it returns.
//
// The first field that cannot be read stops the reader: that read and every later one return nothing,
// and the reader tells where and why it stopped.
class RecordReader {
public:
    enum class Stop {
        none,
        end_of_text,   // a field was asked for after the last one
        missing_quote, // a quoted field without its closing double quote
        not_a_number,  // a number field holding anything else, or a number beyond the double range
    };

    explicit RecordReader(QByteArray windows1252);

    // True when no field is left; a comma at the very end still leaves one, empty, field.
    bool atEnd() const;

    std::optional<QString> readText();
    // A number with "." as the decimal point: an optional "-", digits, and an optional point with
    // further digits; "0.5", ".5" and "5." are all read.
    std::optional<double> readNumber();
    // The same field as its text, for a value that must not go by way of a double; valid as long as the
    // reader.
    std::optional<QByteArrayView> readNumberText();

    Stop stop() const { return stop_; }
    // Where the field that stopped the reader starts: its offset in the file, counting from 0, and its
    // line, counting from 1.
    qsizetype stopOffset() const { return stopOffset_; }
    int stopLine() const;

private:
    std::optional<QByteArrayView> nextField();
    void stopAt(Stop why, qsizetype offset);
    void skipToFieldEnd();

    const QByteArray bytes_;
    qsizetype pos_ = 0;
    qsizetype fieldStart_ = 0;
    // A field ended by a comma is always followed by another one, even at the end of the file.
    bool fieldPending_ = false;
    Stop stop_ = Stop::none;
    qsizetype stopOffset_ = -1;
};
