/*
 * Builds lines of text inside a padding container, and a loading line whose dots are animated. The
 * header and subtitle builders differ only in the size, colour role and alignment they hand to
 * paddedText. NewLoadingText puts a label and its dots in a row, then starts a DotAnimation that
 * lives as a child of the container and recolours the dots from timer events. That animation and
 * the returned stop function share an atomic flag, which is read at the start of each step.
 */
#include "ui/components/text.h"

#include "ui/canvas/text_object.h"
#include "ui/layout/box_layout.h"
#include "ui/layout/padded_layout.h"
#include "ui/theme/theme.h"

#include <QElapsedTimer>
#include <QTimer>

#include <algorithm>

#include <array>
#include <atomic>
#include <memory>

namespace mirolt::components {
namespace {

QWidget* paddedText(const QString& text, float size, const char* colorRole, Qt::Alignment alignment,
                    const QMarginsF& padding, Overflow overflow = Overflow::Grow,
                    Selection selection = Selection::Off) {
  auto* object = new canvas::TextObject(text, theme::ThemeColor(nullptr, colorRole));
  object->SetTextSize(size);
  object->SetAlignment(alignment);
  // Both switches come from one value, so eliding and wrapping are never on together; Grow leaves
  // both off.
  object->SetElide(overflow == Overflow::Elide);
  object->SetWrap(overflow == Overflow::Wrap);
  if (selection == Selection::ByPointer) object->SetSelectable(true);
  return layout::NewCustomPadded(padding, {object});
}

// Drives the dots on the UI thread with a single-shot timer per step, with the timing of a loop
// that fades a dot in ten steps of 100 ms and then pauses 500 ms. Owned by the loading line,
// so it ends with it.
class DotAnimation : public QObject {
 public:
  DotAnimation(std::array<canvas::TextObject*, kLoadingDots> dots, QColor base,
               std::shared_ptr<std::atomic<bool>> stopped, QObject* parent)
      : QObject(parent), m_dots(dots), m_base(base), m_stopped(std::move(stopped)) {
    m_timer->setSingleShot(true);
    connect(m_timer, &QTimer::timeout, this, [this] { step(); });
  }

  // The first step runs from the event loop, like every later one.
  void Start() {
    // m_dueMs counts from this moment, so the clock has to run before the first step schedules the
    // next.
    m_clock.start();
    m_timer->start(0);
  }

 private:
  QColor dotColor(int alpha) const {
    QColor c = m_base;
    c.setAlpha(alpha);
    return c;
  }

  void step() {
    // A stop takes effect here, at the next step: returning without scheduling leaves the
    // single-shot timer idle for good.
    if (m_stopped->load()) return;
    if (m_step == 0 && m_index == 0) {
      for (int i = 1; i < kLoadingDots; ++i) m_dots[i]->SetColor(dotColor(0));
    }
    ++m_step;
    // Whole-number division: step 1 gives 25, step 5 gives 127 and step 10 gives 255, fully
    // opaque.
    m_dots[m_index]->SetColor(dotColor(m_step * 255 / kLoadingFadeSteps));
    if (m_step < kLoadingFadeSteps) {
      scheduleIn(kLoadingFadeStepMs);
      return;
    }
    // The last step's 100 ms, then the pause, before the next dot.
    m_step = 0;
    m_index = (m_index + 1) % kLoadingDots;
    scheduleIn(kLoadingFadeStepMs + kLoadingDotPauseMs);
  }

  // Steps are due at fixed times from the start, so late timer events do not add up.
  void scheduleIn(int ms) {
    m_dueMs += ms;
    // A step that runs 30 ms late, at 130, waits 70 for the one due at 200; when that one is
    // already overdue, the wait is 0.
    m_timer->start(static_cast<int>(std::max<qint64>(0, m_dueMs - m_clock.elapsed())));
  }

  std::array<canvas::TextObject*, kLoadingDots> m_dots;
  QColor m_base;
  std::shared_ptr<std::atomic<bool>> m_stopped;
  QTimer* m_timer = new QTimer(this);
  QElapsedTimer m_clock;
  qint64 m_dueMs = 0;
  int m_index = 0;
  int m_step = 0;
};

}  // namespace

QWidget* NewHeaderH1(const QString& text, const QMarginsF& padding) {
  return paddedText(text, kHeaderH1TextSize, theme::ColorNameForeground, Qt::AlignHCenter, padding);
}

QWidget* NewHeaderH2(const QString& text, const QMarginsF& padding, Overflow overflow, Selection selection) {
  return paddedText(text, kHeaderH2TextSize, theme::ColorNameForeground, Qt::AlignLeft, padding, overflow, selection);
}

QWidget* NewSubtitle(const QString& text, const QMarginsF& padding, Overflow overflow, Selection selection) {
  return paddedText(text, kSubtitleTextSize, theme::ColorNameForeground2, Qt::AlignLeft, padding, overflow,
                    selection);
}

QWidget* NewHeaderH2(const QString& text, const QMarginsF& padding) {
  // Naming the overflow picks the longer overload; without it this function would call itself.
  return NewHeaderH2(text, padding, Overflow::Grow);
}

QWidget* NewSubtitle(const QString& text, const QMarginsF& padding) {
  return NewSubtitle(text, padding, Overflow::Grow);
}

QColor toNRGBA(const QColor& c) {
  // An opaque colour comes out unchanged, while white at alpha 128 becomes the opaque grey 128,
  // 128, 128.
  const QRgba64 premultiplied = c.rgba64().premultiplied();
  return QColor(premultiplied.red() >> 8, premultiplied.green() >> 8, premultiplied.blue() >> 8, 255);
}

std::pair<QWidget*, StopFunc> NewLoadingText(const QMarginsF& padding) {
  const QColor fg = theme::ThemeColor(nullptr, theme::ColorNameForeground);
  QColor invisible = toNRGBA(fg);
  invisible.setAlpha(0);

  auto* label = new canvas::TextObject(QStringLiteral("Loading"), fg);
  label->SetTextSize(kLoadingTextSize);
  std::array<canvas::TextObject*, kLoadingDots> dots{};
  for (auto*& dot : dots) {
    dot = new canvas::TextObject(QStringLiteral("."), invisible);
    dot->SetTextSize(kLoadingTextSize);
  }
  // The three dots are listed by hand, so a change to kLoadingDots has to be made here too.
  QWidget* row = layout::NewHBox({label, dots[0], dots[1], dots[2]});
  QWidget* container = layout::NewCustomPadded(padding, {row});

  auto stopped = std::make_shared<std::atomic<bool>>(false);
  auto* animation = new DotAnimation(dots, toNRGBA(fg), stopped, container);
  animation->Start();
  // Holds the flag and no pointer to the animation, so it can still be called after the line is
  // deleted.
  return {container, [stopped] { stopped->store(true); }};
}

}  // namespace mirolt::components
