#pragma once
// A text typed with the wrong keyboard layout on: the same keys on the other of the
// Russian (ЙЦУКЕН) and the Latin (QWERTY) layouts.

#include <QString>

namespace data {

// `text` as the same keys type it on the other layout: Latin letters become Russian ones, or
// Russian letters Latin ones, with the punctuation on those keys; everything else stays. A
// null string when the text holds letters of both alphabets or of neither.
QString retypedOnOtherLayout(const QString& text);

}  // namespace data
