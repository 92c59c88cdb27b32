#include "ui/components/display_text.h"
#include "ui/components/readonly_entry.h"
#include "ui/components/spacer.h"
#include "ui/components/text.h"
#include "ui/components/text_label.h"
#include "ui/components/toast.h"

#include "core/dispatch.h"
#include "ui/canvas/text_object.h"
#include "ui/theme/mirolt_theme.h"
#include "ui/theme/theme_with_variant.h"

#include <QApplication>
#include <QFontMetricsF>
#include <QLayout>
#include <QPointer>
#include <QTimer>

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <thread>

namespace mirolt::components {
namespace {

// Installs a theme for one test and puts the previous one back.
class ScopedTheme {
 public:
  explicit ScopedTheme(theme::ThemePtr theme) : m_previous(theme::CurrentTheme()) {
    theme::SetCurrentTheme(std::move(theme));
  }
  ~ScopedTheme() { theme::SetCurrentTheme(m_previous); }

 private:
  theme::ThemePtr m_previous;
};

theme::ThemePtr mirolt(theme::Variant variant) {
  return std::make_shared<theme::ThemeWithVariant>(std::make_shared<theme::MiroltTheme>(), variant);
}

// Text objects have no meta-object of their own, so findChildren<T>() cannot pick them out.
QList<canvas::TextObject*> textsIn(const QWidget* container) {
  QList<canvas::TextObject*> texts;
  for (QWidget* child : container->findChildren<QWidget*>()) {
    if (auto* text = dynamic_cast<canvas::TextObject*>(child)) texts.push_back(text);
  }
  return texts;
}

canvas::TextObject* onlyText(const QWidget* container) {
  const auto texts = textsIn(container);
  return texts.size() == 1 ? texts[0] : nullptr;
}

QList<canvas::TextObject*> dotsIn(const QWidget* container) {
  QList<canvas::TextObject*> dots;
  for (auto* text : textsIn(container)) {
    if (text->Text() == ".") dots.push_back(text);
  }
  return dots;
}

TEST(TextHelpers, HeadersUseTheirStyleAndKeepTheColourOfTheirCreation) {
  ScopedTheme dark(mirolt(theme::VariantDark));
  struct Case {
    QWidget* (*make)(const QString&, const QMarginsF&);
    float size;
    QColor darkColor;
    Qt::Alignment alignment;
  };
  const Case cases[] = {
      {NewHeaderH1, 20, QColor(240, 240, 240), Qt::AlignHCenter},
      {NewHeaderH2, 16, QColor(240, 240, 240), Qt::AlignLeft},
      {NewSubtitle, 12, QColor(200, 200, 200), Qt::AlignLeft},
  };
  for (const Case& c : cases) {
    std::unique_ptr<QWidget> header(c.make("No collection loaded.", QMarginsF(0, 0, 0, 8)));
    canvas::TextObject* text = onlyText(header.get());
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->TextSize(), c.size);
    EXPECT_EQ(text->Color(), c.darkColor);
    header->resize(header->minimumSizeHint());
    header->layout()->setGeometry(header->rect());
    EXPECT_EQ(header->minimumSizeHint().height(), text->minimumSizeHint().height() + 8);
    EXPECT_EQ(text->geometry().bottom() + 1 + 8, header->height());

    // A later variant switch does not reach an existing header.
    ScopedTheme light(mirolt(theme::VariantLight));
    EXPECT_EQ(text->Color(), c.darkColor);
  }
}

// A wrapping label cut short by its box or its line limit ends in "…" and shows its whole text
// as its tooltip; one that shows whole has none.
TEST(TextLabelTruncation, CutShortTextShowsWholeInItsTooltip) {
  struct Case {
    const char* name;
    QString text;
    int maxLines;
    int width;
    bool cut;
  };
  const QString longName = "The Quite Extraordinarily Long Name Of A Band That Never Ends At All";
  const std::vector<Case> cases = {
      {"short", "Abba", 2, 120, false},
      {"two lines allowed, needs more", longName, 2, 120, true},
      {"no limit", longName, 0, 120, false},
      {"one word wider than the label", "Supercalifragilisticexpialidocious", 0, 60, true},
  };
  const int lineSpacing = static_cast<int>(std::ceil(QFontMetricsF([] {
    QFont f = theme::ThemeFont(nullptr);
    f.setPixelSize(static_cast<int>(theme::ThemeSize(nullptr, theme::SizeNameText)));
    return f;
  }()).lineSpacing()));
  for (const Case& c : cases) {
    TextLabel label(c.text);
    label.SetWrap(TextLabel::Wrap::Word);
    label.SetMaxLines(c.maxLines);
    label.resize(c.width, 10);
    label.show();
    QApplication::processEvents();
    label.resize(c.width, label.minimumSizeHint().height());
    QApplication::processEvents();
    if (c.maxLines > 0) {
      const QMargins pad = TextLabel::TextPadding(&label);
      EXPECT_LE(label.height(), c.maxLines * lineSpacing + pad.top() + pad.bottom()) << c.name;
    }
    EXPECT_EQ(label.toolTip(), c.cut ? c.text : QString()) << c.name;
  }
}

TEST(TextHelpers, SpacerAndEntry) {
  std::unique_ptr<QWidget> spacer(Spacer(2));
  EXPECT_EQ(spacer->minimumSizeHint(), QSize(0, 2));
  std::unique_ptr<QLineEdit> empty(NewReadonlyEntry(""));
  EXPECT_TRUE(empty->text().isEmpty());
  std::unique_ptr<QLineEdit> entry(NewReadonlyEntry("0.8.1"));
  EXPECT_EQ(entry->text(), "0.8.1");
  EXPECT_TRUE(entry->isEnabled());
}

TEST(TextHelpers, ToNRGBAKeepsPremultipliedChannelsOpaque) {
  EXPECT_EQ(toNRGBA(QColor(240, 240, 240, 255)), QColor(240, 240, 240, 255));
  const QColor half = toNRGBA(QColor(200, 100, 0, 128));
  EXPECT_EQ(half.alpha(), 255);
  EXPECT_NEAR(half.red(), 100, 1);
  EXPECT_NEAR(half.green(), 50, 1);
}

// The dots' steps are run by hand, one timer expiry at a time, so the test sees each state of
// the animation without depending on when the steps would come due.
void runSteps(QWidget* loadingLine, int steps) {
  auto* timer = loadingLine->findChild<QTimer*>();
  ASSERT_NE(timer, nullptr);
  for (int i = 0; i < steps; ++i) QMetaObject::invokeMethod(timer, "timeout");
}

TEST(LoadingText, FadesTheDotsInTurnAndStops) {
  ScopedTheme dark(mirolt(theme::VariantDark));
  auto [container, stop] = NewLoadingText({});
  std::unique_ptr<QWidget> owner(container);
  const QList<canvas::TextObject*> dots = dotsIn(container);
  ASSERT_EQ(dots.size(), 3);
  auto alphas = [&] { return std::vector<int>{dots[0]->Color().alpha(), dots[1]->Color().alpha(), dots[2]->Color().alpha()}; };
  EXPECT_EQ(alphas(), (std::vector<int>{0, 0, 0}));

  // Ten steps of a tenth each per dot: half-way through the second dot's fade the first is
  // full and the third still hidden.
  runSteps(container, 1);
  EXPECT_EQ(alphas(), (std::vector<int>{25, 0, 0}));
  runSteps(container, 14);
  EXPECT_EQ(alphas(), (std::vector<int>{255, 127, 0}));

  // Once stopped, the dots keep whatever colour they had.
  stop();
  runSteps(container, 5);
  EXPECT_EQ(alphas(), (std::vector<int>{255, 127, 0}));
}

TEST(LoadingText, SecondCycleRestartsFromTheFirstDot) {
  auto [container, stop] = NewLoadingText({});
  std::unique_ptr<QWidget> owner(container);
  const QList<canvas::TextObject*> dots = dotsIn(container);
  ASSERT_EQ(dots.size(), 3);
  runSteps(container, 30);
  EXPECT_EQ(dots[2]->Color().alpha(), 255);
  // The next step starts the cycle again: dots 1 and 2 gone, dot 0 fading in anew.
  runSteps(container, 1);
  EXPECT_EQ(dots[1]->Color().alpha(), 0);
  EXPECT_EQ(dots[2]->Color().alpha(), 0);
  EXPECT_EQ(dots[0]->Color().alpha(), 25);
  stop();
}

TEST(LoadingText, RunsByItselfInTheEventLoop) {
  auto [container, stop] = NewLoadingText({});
  std::unique_ptr<QWidget> owner(container);
  const QList<canvas::TextObject*> dots = dotsIn(container);
  ASSERT_EQ(dots.size(), 3);
  // The second dot begins after 1.5 s; the limit only guards against a hang.
  EXPECT_TRUE(core::WaitOnUiUntil([&] { return dots[1]->Color().alpha() > 0; }, 30000));
  EXPECT_EQ(dots[0]->Color().alpha(), 255);
  stop();
}

TEST(DisplayText, EveryRunOfBreaksAndControlsShowsAsOneBlank) {
  struct Case {
    std::string record;
    QString shown;
  };
  const Case cases[] = {
      {"Kent", QStringLiteral("Kent")},
      {"Kent\nLive", QStringLiteral("Kent Live")},
      {"Isola\r\n(Remastered)", QStringLiteral("Isola (Remastered)")},
      {"A\tB\vC\fD", QStringLiteral("A B C D")},
      {"\x1b[2Jclear\x7f\x01", QStringLiteral("[2Jclear")},
      {"c1\xc2\x85next\xe2\x80\xa8line\xe2\x80\xa9para", QStringLiteral("c1 next line para")},
      {"\n\tpadded\n\n", QStringLiteral("padded")},
      {"two  blanks stay", QStringLiteral("two  blanks stay")},
      {"\n\r\t", QString()},
      {"", QString()},
      // Joiners and variation selectors belong to the emoji they build.
      {"\xf0\x9f\x91\xa9\xe2\x80\x8d\xf0\x9f\x8e\xa4 \xe2\x9d\xa4\xef\xb8\x8f", QStringLiteral(u"👩‍🎤 ❤️")},
      {"宇多田ヒカル\n방탄소년단", QStringLiteral(u"宇多田ヒカル 방탄소년단")},
  };
  for (const auto& [record, shown] : cases) {
    EXPECT_EQ(DisplayText(record), shown) << record;
    EXPECT_EQ(DisplayText(QString::fromStdString(record)), shown) << record;
  }
}

TEST(Toast, DrawsItsTextOnOneLine) {
  QWidget window;
  window.resize(800, 600);
  window.show();
  ShowToast("Settings saved,\nrestart\tto see changes", &window);
  ASSERT_TRUE(core::WaitOnUiUntil([&] { return window.findChild<QWidget*>(kToastObjectName) != nullptr; }));
  QStringList texts;
  for (auto* label : window.findChild<QWidget*>(kToastObjectName)->findChildren<QWidget*>()) {
    if (auto* text = dynamic_cast<TextLabel*>(label)) texts << text->Text();
  }
  EXPECT_EQ(texts, QStringList{"Settings saved, restart to see changes"});
}

TEST(Toast, ShowsAboveTheBottomFromTheMiddleAndHidesAfterItsThreeSecondTimer) {
  QWidget window;
  window.resize(800, 600);
  window.show();
  // Two toasts, one of them from another thread: both show at once.
  ShowToast("Saved", &window);
  std::thread([&window] { ShowToast("Collection loaded", &window); }).join();
  ASSERT_TRUE(core::WaitOnUiUntil([&] { return window.findChildren<QWidget*>(kToastObjectName).size() == 2; }));
  QList<QPointer<QWidget>> toasts;
  for (QWidget* toast : window.findChildren<QWidget*>(kToastObjectName)) {
    EXPECT_TRUE(toast->isVisible());
    EXPECT_EQ(toast->x(), 400);
    EXPECT_EQ(toast->y() + toast->height(), 600 - 64);
    toasts.push_back(toast);
  }
  // Each hides when its own three-second timer runs out; the timer is run out here by hand.
  for (const QPointer<QWidget>& toast : toasts) {
    auto* expiry = toast->findChild<QTimer*>(QString(), Qt::FindDirectChildrenOnly);
    ASSERT_NE(expiry, nullptr);
    EXPECT_TRUE(expiry->isActive());
    EXPECT_TRUE(expiry->isSingleShot());
    EXPECT_EQ(expiry->intervalAsDuration(), kToastDuration);
  }
  QMetaObject::invokeMethod(toasts[0]->findChild<QTimer*>(QString(), Qt::FindDirectChildrenOnly), "timeout",
                            Qt::QueuedConnection);
  EXPECT_TRUE(core::WaitOnUiUntil([&] { return !toasts[0]; }));
  EXPECT_TRUE(toasts[1] && toasts[1]->isVisible());
  // The other runs out on its own.
  EXPECT_TRUE(core::WaitOnUiUntil([&] { return !toasts[1]; }, 10 * static_cast<int>(kToastDuration.count())));
}

}  // namespace
}  // namespace mirolt::components
