#pragma once
// The race's banner calls: the bottom banner of the advert manager and the
// scene's rectangle banner, shown or hidden together (or the rectangle on
// its own). Either may be missing; its call is then skipped.
namespace game {

class BannerCalls {
public:
    static void ShowBoth();
    static void HideBoth();
    static void ShowRectangle();
    static void HideRectangle();
};

}  // namespace game
