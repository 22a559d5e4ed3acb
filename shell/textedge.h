#pragma once
// The edge between the rules' Windows-1252 bytes and the widgets' QString.

#include <QString>

#include <optional>
#include <string>

namespace dozura {

QString toQt(const std::string &cp1252);
// The Windows-1252 bytes of the text, or nothing when a character has no
// place in the code page (such a text never matches and is never stored).
std::optional<std::string> fromQt(const QString &text);
// As fromQt, with an unencodable text turned into one that matches nothing:
// it holds a byte no answer or bank line can hold.
std::string fromQtForComparison(const QString &text);

} // namespace dozura
