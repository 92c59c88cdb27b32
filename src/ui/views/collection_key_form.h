#pragma once

#include "ui/views/window_signature.h"

#include <QString>
#include <QWidget>

#include <string>

class QLineEdit;

namespace mirolt::canvas {
class TextObject;
}

namespace mirolt::views {

// The length of a collection key: a UUID in its 36-character text form.
inline constexpr int uuidv4Length = 36;
inline constexpr float kKeyMessageTextSize = 12;
// Room the key entry's frame and margins take beside the key's text, in units.
inline constexpr int kKeyEntryFramePadding = 24;

// Where the user finds their collection key; shown in the page's subtitles.
QString ServiceWebDomain();

// True for a UUID in its standard text form: hexadecimal digits of either case in groups of
// 8-4-4-4-12 separated by hyphens. The version digit is not checked.
bool IsCollectionKey(const QString& text);

// What a key entry says about `text`: that a key is 36 characters long, that the key is invalid,
// or nothing for a whole, valid key.
QString CollectionKeyProblem(const QString& text);

// `text` cut to a key's length in UTF-8 bytes, at a whole character, for pasted text too long
// to be a key; `text` itself when it is not too long.
QString CutToKeyLength(const QString& text);

// The all-artists page's form for connecting to the service: a header, where to find the key,
// the key entry and a message line under it. A key that passes the check starts a download of
// the user's collection on a background task, as Connect (or Enter) does for the key in the entry;
// while it runs the entry is disabled. Back returns to the first screen. A download
// that succeeds stores the key and the cache file in the configuration and hands the collection
// to the domain; one that fails says why in the message line, or, for an unreadable file,
// switches the domain to the invalid-file state.
class CollectionKeyForm : public QWidget {
  Q_OBJECT

 public:
  explicit CollectionKeyForm(const WindowSignature& s, QWidget* parent = nullptr);

  QLineEdit* Entry() const { return m_entry; }
  // The message line's current text.
  QString Message() const;

 private:
  void keyChanged(const QString& text);
  void connectTapped();
  void setMessage(const QString& text);
  void startDownload(const std::string& key);

  WindowSignature m_signature;
  QLineEdit* m_entry;
  canvas::TextObject* m_message;
};

}  // namespace mirolt::views
