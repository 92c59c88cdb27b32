#pragma once

namespace mirolt::collection {

// The load state of the collection as the pages show it. Any state may follow any other; the last
// announcement wins.
enum CollectionState : int {
  CollectionStateIsLoading = 0,   // a load is in progress
  CollectionStateUnloaded = 1,    // no collection
  CollectionStateLoaded = 2,      // a collection with at least one album
  CollectionStateInvalidFile = 3, // the last load failed
  CollectionStateEnterKey = 4,    // the user asked for the collection-key prompt
};

}  // namespace mirolt::collection
