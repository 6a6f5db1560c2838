#pragma once

#include <QString>

// Text that comes from outside the program (a paste, a drop, the service's reply), made safe to
// quote inside one of the window's own sentences.
namespace OutsideText {

// The text as a person would read it: line breaks, tabs and runs of spaces as one space, and
// control and invisible formatting characters (direction marks among them) dropped.
QString cleaned(const QString &text);

// The cleaned text in quotation marks, isolated for bidirectional layout so that a right-to-left
// text leaves the sentence around it as it is; a long one is cut to its start, so that the
// sentence stays short.
QString quoted(const QString &text);

} // namespace OutsideText
