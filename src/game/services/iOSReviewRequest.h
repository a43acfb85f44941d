#pragma once
// The store's review prompt. This build has no store to ask: the request is
// only logged.
namespace game {

class iOSReviewRequest {
public:
    static void Request();
};

}  // namespace game
