/*
 * Builds configuration text and keeps it in a temporary folder for the configuration tests.
 * ValidDocument gives a document that loads without complaint, and a test replaces single values
 * in it to get the one fault it wants. ScratchDir writes such text to a real file, hands out the
 * path for loading and reads the bytes back after a save.
 */
#pragma once

#include <QFile>
#include <QTemporaryDir>

#include <map>
#include <string>

namespace mirolt::config::test {

using Overrides = std::map<std::string, std::string>;  // key → raw TOML value

// A complete configuration document whose values are all in range, with some values replaced
// (raw TOML text, so "16" is an integer and "\"x\"" a string).
inline std::string ValidDocument(const Overrides& workspace = {}, const Overrides& appearance = {},
                                 const Overrides& secret = {}) {
  // Entries are written in the order listed, which tests rely on when they name a line number. An
  // override replaces the value of a listed key; one for a key not in the list is ignored.
  auto table = [](const std::string& name, std::vector<std::pair<std::string, std::string>> entries,
                  const Overrides& overrides) {
    std::string text = "[" + name + "]\n";
    for (auto& [key, value] : entries) {
      auto replaced = overrides.find(key);
      text += key + " = " + (replaced == overrides.end() ? value : replaced->second) + "\n";
    }
    return text;
  };
  return table("Workspace",
               {{"FilePath", "\"\""}, {"Api", "\"https://example.com/api/v2\""}, {"CheckAppUpdates", "true"}},
               workspace) +
         table("Appearance",
               {{"ThemeVariant", "\"light\""},
                {"BackgroundImage", "\"mountain\""},
                {"BackgroundImageAlpha", "0.3"},
                {"AeroBlur", "40"},
                {"AeroAlpha", "0.5"},
                {"CornerRadius", "8.5"},
                {"ButtonAlpha", "0.6"},
                {"ButtonHoverAlpha", "0.7"},
                {"ButtonPressedAlpha", "0.4"},
                {"Scale", "1.25"}},
               appearance) +
         table("Private", {{"UserID", "\"123e4567-e89b-12d3-a456-426614174000\""}}, secret);
}

// A scratch folder with a file helper.
struct ScratchDir {
  // Deletes the folder and its content when the struct is destroyed, so paths from it are good
  // only while the ScratchDir lives.
  QTemporaryDir dir;

  std::string Path(const std::string& name) const { return dir.filePath(QString::fromStdString(name)).toStdString(); }

  std::string Write(const std::string& name, const std::string& text) const {
    QFile file(QString::fromStdString(Path(name)));
    // WriteOnly empties an existing file first, and without the Text flag line ends stay as given,
    // which byte comparisons need.
    file.open(QIODevice::WriteOnly);
    file.write(text.data(), static_cast<qint64>(text.size()));
    return Path(name);
  }

  std::string Read(const std::string& name) const {
    QFile file(QString::fromStdString(Path(name)));
    // A file that cannot be opened reads as empty text, the same as an empty file.
    file.open(QIODevice::ReadOnly);
    return file.readAll().toStdString();
  }
};

}  // namespace mirolt::config::test
