#pragma once

#include <QColor>
#include <QMarginsF>
#include <QString>
#include <QWidget>

#include <functional>
#include <utility>

namespace mirolt::components {

// Header styles: text size (units) of each.
constexpr float kHeaderH1TextSize = 20;
constexpr float kHeaderH2TextSize = 16;
constexpr float kSubtitleTextSize = 12;

// What a line of text does in less width than it needs: hold its container wider, end in "…"
// with the whole text as its tooltip, or break onto more lines at word boundaries.
enum class Overflow { Grow, Elide, Wrap };

// Whether the pointer can select a line's text (see canvas::TextSelection); plain text lets the
// pointer through to what lies below.
enum class Selection { Off, ByPointer };

// A padded container holding one line of text, the padding in units. The colour is read from
// the theme once, here: the text does not follow a later theme change unless it is built again.
QWidget* NewHeaderH1(const QString& text, const QMarginsF& padding);  // 20 units, "foreground", centred
QWidget* NewHeaderH2(const QString& text, const QMarginsF& padding);  // 16 units, "foreground", leading
QWidget* NewSubtitle(const QString& text, const QMarginsF& padding);  // 12 units, secondary text colour, leading
QWidget* NewHeaderH2(const QString& text, const QMarginsF& padding, Overflow overflow,
                     Selection selection = Selection::Off);
QWidget* NewSubtitle(const QString& text, const QMarginsF& padding, Overflow overflow,
                     Selection selection = Selection::Off);

// The loading line: "Loading" and three dots that fade in one after another.
constexpr float kLoadingTextSize = 18;
constexpr int kLoadingDots = 3;
constexpr int kLoadingFadeSteps = 10;
constexpr int kLoadingFadeStepMs = 100;
constexpr int kLoadingDotPauseMs = 500;

// The stop function ends the animation; the dots keep the colour they have. It may be called
// from any thread, once.
using StopFunc = std::function<void()>;

// Returns the padded line and its stop function. Each dot fades in over ten 100 ms steps
// (alpha step × 255 ÷ 10), then rests 500 ms before the next; when the first dot's turn comes
// again the other two vanish. A cycle lasts 4.5 s.
std::pair<QWidget*, StopFunc> NewLoadingText(const QMarginsF& padding);

// The colour with each channel taken from its 16-bit alpha-premultiplied value (high byte),
// fully opaque.
QColor toNRGBA(const QColor& c);

}  // namespace mirolt::components
