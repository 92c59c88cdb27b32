#include "ui/components/link_label.h"

#include <QApplication>
#include <QKeyEvent>
#include <QTest>

#include <gtest/gtest.h>

namespace mirolt::components {
namespace {

// Only web addresses from a record are handed to the browser; anything else shows as text.
TEST(LinkLabel, OpensOnlyWebAddresses) {
  struct Case {
    QString address;
    bool opens;
  };
  const std::vector<Case> cases = {
      {"https://www.discogs.com/release/18445360", true},
      {"http://artist.bandcamp.com/album/x", true},
      {"HTTPS://EXAMPLE.COM", true},
      {"javascript:alert(1)", false},
      {"file:///etc/passwd", false},
      {"https://", false},
      {"discogs.com/release/1", false},
      {"", false},
  };
  for (const Case& c : cases) {
    LinkLabel link(c.address);
    std::vector<QUrl> opened;
    link.Open = [&](const QUrl& url) { opened.push_back(url); };
    EXPECT_EQ(link.IsLink(), c.opens) << c.address.toStdString();
    link.resize(300, link.minimumSizeHint().height());
    QTest::mouseClick(&link, Qt::LeftButton, {}, QPoint(10, 5));
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(&link, &enter);
    ASSERT_EQ(opened.size(), c.opens ? 2u : 0u) << c.address.toStdString();
    if (c.opens) EXPECT_EQ(opened[0], QUrl(c.address));
    EXPECT_EQ(link.focusPolicy() == Qt::TabFocus, c.opens) << c.address.toStdString();
  }
}

// A long address asks for no width and shows whole in its tooltip once cut short.
TEST(LinkLabel, LongAddressesAreCutWithATooltip) {
  const QString address = "https://example.bandcamp.com/album/" + QString(300, 'x');
  LinkLabel link(address);
  EXPECT_LT(link.minimumSizeHint().width(), 50);
  link.resize(200, link.minimumSizeHint().height());
  link.show();
  QApplication::processEvents();
  EXPECT_EQ(link.toolTip(), address);
  link.resize(20000, link.minimumSizeHint().height());
  EXPECT_TRUE(link.toolTip().isEmpty());
}

}  // namespace
}  // namespace mirolt::components
