// Names in any script draw as letters, not empty boxes: the theme's text font, with the font
// fallback the platform gives it, has a glyph for every character of names written in Chinese,
// Japanese and Korean and for emoji, bold text included. Shaping runs the same fallback as
// drawing, and a character no font covers comes out as glyph 0.

#include "ui/theme/mirolt_theme.h"

#include <QGlyphRun>
#include <QRawFont>
#include <QTextLayout>

#include <gtest/gtest.h>

#include <set>

namespace mirolt::theme {
namespace {

struct Shaped {
  int missing = 0;     // glyph 0: no font had the character
  int glyphs = 0;
  std::set<QString> families;
};

Shaped shape(const QString& text, const QFont& font) {
  QTextLayout layout(text, font);
  layout.beginLayout();
  layout.createLine();
  layout.endLayout();
  Shaped shaped;
  for (const QGlyphRun& run : layout.glyphRuns()) {
    shaped.families.insert(run.rawFont().familyName());
    for (quint32 glyph : run.glyphIndexes()) {
      ++shaped.glyphs;
      if (glyph == 0) ++shaped.missing;
    }
  }
  return shaped;
}

TEST(ScriptCoverage, TheTextFontDrawsEveryScriptAndEmoji) {
  struct Case {
    const char* script;
    QString name;
  };
  const Case cases[] = {
      {"Chinese, simplified", QStringLiteral(u"周杰伦 – 叶惠美")},
      {"Chinese, traditional", QStringLiteral(u"鄧麗君 – 淡淡幽情")},
      {"Japanese kana and kanji", QStringLiteral(u"宇多田ヒカル – あいみょん")},
      {"Korean", QStringLiteral(u"방탄소년단 – 아이유")},
      {"emoji", QStringLiteral(u"🎸🎹🥁🎶❤️")},
      {"emoji sequences", QStringLiteral(u"👩‍🎤 🇯🇵 👍🏽")},
      {"mixed with Latin", QStringLiteral(u"Björk × 坂本龍一 🎼")},
  };
  MiroltTheme theme;
  for (bool bold : {false, true}) {
    const QFont font = theme.Font(TextStyle{.bold = bold});
    for (const auto& [script, name] : cases) {
      const Shaped shaped = shape(name, font);
      QStringList families(shaped.families.begin(), shaped.families.end());
      EXPECT_GT(shaped.glyphs, 0) << script;
      EXPECT_EQ(shaped.missing, 0) << script << (bold ? " (bold)" : "") << ": " << shaped.missing
                                   << " characters without a glyph; fonts used: "
                                   << families.join(", ").toStdString();
    }
  }
}

}  // namespace
}  // namespace mirolt::theme
