#pragma once
// Readable failure output for Qt values: GoogleTest prints a type it does not know as its bytes
// ("2-byte object <41-00>"), and would print a QString as a list of such QChars. Every test
// program built with Qt has this header put in front of each of its files by the build, so that
// no test needs to remember it.

#include <ostream>

#include <QByteArray>
#include <QChar>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

inline void PrintTo(const QChar& c, std::ostream* out)
{
    *out << "'" << QString(c).toStdString() << "' (U+" << QString::asprintf("%04X", c.unicode()).toStdString() << ')';
}

inline void PrintTo(const QString& text, std::ostream* out) { *out << '"' << text.toStdString() << '"'; }

// Bytes as a C string literal would show them: printable ASCII as it is, the rest escaped.
inline void PrintTo(const QByteArray& bytes, std::ostream* out)
{
    static const char hex[] = "0123456789abcdef";
    *out << '"';
    for (const char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte == '"' || byte == '\\')
            *out << '\\' << c;
        else if (byte >= 0x20 && byte < 0x7f)
            *out << c;
        else
            *out << "\\x" << hex[byte >> 4] << hex[byte & 0xf];
    }
    *out << "\" (" << bytes.size() << " bytes)";
}

inline void PrintTo(const QStringList& texts, std::ostream* out)
{
    *out << '{';
    for (qsizetype i = 0; i < texts.size(); ++i) {
        *out << (i ? ", " : "");
        PrintTo(texts[i], out);
    }
    *out << '}';
}

inline void PrintTo(const QVariant& value, std::ostream* out)
{
    *out << "QVariant(" << (value.isValid() ? value.typeName() : "invalid") << ", ";
    PrintTo(value.toString(), out);
    *out << ')';
}
