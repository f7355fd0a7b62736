// External links from scene data reach the URL opener only in their safe form.
#include "engine/core/log.h"
#include "game/menu/menu_links.h"
#include "menu_fixture.h"

namespace game::test {
namespace {

TEST(MenuLinks, OnlyWebAndStoreLinksAreOpenable) {
    struct Case {
        const char* link;
        bool ok;
    } cases[] = {
        {"https://play.google.com/store/apps/details?id=x", true},
        {"HTTP://example.com", true},
        {"market://details?id=com.example", true},
        {"javascript:alert(1)", false},
        {"file:///data/data/app/prefs", false},
        {"intent://scan/#Intent;scheme=zxing;end", false},
        {"https://", false},
        {"https:///path", false},
        {"https://exa mple.com", false},
        {"https://example.com\n", false},
        {"example.com", false},
        {"", false},
    };
    for (const Case& c : cases) EXPECT_EQ(menu::IsOpenableLink(c.link), c.ok) << c.link;
}

// One opened address at the end proves two things: the Privacy button reached the opener, and the
// direct call with a script link added nothing.
TEST_F(MenuTest, LinkButtonsOpenTheirUrlAndUnsafeLinksAreRefused) {
    Load();
    ASSERT_TRUE(Press("Canvas/Main_Menu_Panel/Privacy"));
    eng::LogCapture log;
    menu->Links("javascript:alert(1)");
    const auto& opened = engine.Get<eng::Device>().openedUrls;
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0].rfind("https://", 0), 0u);
    EXPECT_TRUE(log.Contains("refused to open link"));
}

}  // namespace
}  // namespace game::test
