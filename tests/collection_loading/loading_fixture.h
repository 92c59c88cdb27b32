#pragma once

#include "album_collection/album_collection_domain.h"
#include "config/configuration.h"
#include "core/dispatch.h"
#include "importer/api_importer.h"
#include "mirolt-service/service-standin.h"
#include "model/api/album.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace mirolt::test {

// A working directory of its own holding the configuration file (downloads land beside it), a
// service stand-in on a free port and a domain whose announced states and notices are recorded
// in order.
class LoadingFixture : public ::testing::Test {
 protected:
  static constexpr const char* kKey = "3f2c8a4e-1b7d-4c5e-9a0f-6d8e2b1c7a94";

  void SetUp() override {
    ASSERT_TRUE(m_dir.isValid());
    m_previousDir = QDir::currentPath();
    QDir::setCurrent(m_dir.path());
    service.SetKey(kKey);
    service.SetExport(ExportBytes("Downloaded Artist"));
    domain = collection::NewAlbumCollection(collection::CollectionStateIsLoading);
    stateSubscription = domain->AddCollectionStateListener([this](collection::CollectionState s) { states.push_back(s); });
    noticeSubscription = domain->AddRefreshNoticeListener([this](const collection::RefreshNotice& n) { notices.push_back(n); });
    cfg = config::Load(Dir() + "/config.toml").Config;
  }

  void TearDown() override { QDir::setCurrent(m_previousDir); }

  static std::string ExportBytes(const std::string& artist) {
    api::AlbumList list;
    auto album = std::make_shared<api::Album>();
    album->ID = "album-1";
    album->Artist = artist;
    album->Album = "First Light";
    album->Source = "CDROM";
    album->ReleaseYear = 2001;
    list.Albums.push_back(album);
    list.TotalAlbums = 1;
    auto bytes = list.ExportAsBinary();
    return std::string(bytes->begin(), bytes->end());
  }

  std::string WriteExport(const std::string& name, const std::string& artist) {
    std::ofstream(name, std::ios::binary) << ExportBytes(artist);
    return name;
  }

  // Waits until the domain has made `count` announcements (at most 10 s), and returns them.
  std::vector<collection::CollectionState> WaitForStates(size_t count) {
    core::WaitOnUiUntil([&] { return states.size() >= count; }, 10000);
    return states;
  }

  // Waits until the domain's notice is no longer "running" (at most 10 s), and returns it.
  collection::RefreshNotice WaitForNoticeEnd() {
    core::WaitOnUiUntil([&] { return !notices.empty() && notices.back().phase != collection::RefreshNotice::Phase::Running; },
                        10000);
    return domain->GetRefreshNotice();
  }

  std::vector<std::string> Artists() { return domain->Artists().Get(); }

  std::string Dir() const { return m_dir.path().toStdString(); }
  // Where downloads land: beside the configuration file.
  std::string CachePath() const { return Dir() + "/" + importer::kCacheFileName; }

  service::ServiceStandIn service;
  std::shared_ptr<collection::AlbumCollectionDomain> domain;
  std::vector<collection::CollectionState> states;
  std::vector<collection::RefreshNotice> notices;
  core::Subscription stateSubscription;
  core::Subscription noticeSubscription;
  config::Configuration cfg;

 private:
  QTemporaryDir m_dir;
  QString m_previousDir;
};

}  // namespace mirolt::test
