"""The screens a player sees, added after the other generators: every canvas and panel of
the menu, the gameplay scene and the persistent ad and service layer gets its rectangles,
its captions (words a player expects, never the object's name), its icons and pictures
(drawn in code by the renderer: renderer/ui_pictures.h names them) and its colours.

UI units: the screen is 1080 high and 1920 (16:9) to 2400 (20:9) wide. Layouts are built
for the narrowest width and anchored so wider screens only spread them. Areas kept free:
- the menu's banners: MAX banner 0 at the bottom centre and banner 1 at the top centre,
  each 800 x 125; menu content sits between y 135 and 945 in the middle, or in the corners;
- the gameplay's bottom banner (banner 0) and, on the outcome panels, the centred MREC
  (750 x 625): the outcome cards stand left of it.
Root panels lay out inside the screen's safe area (LayoutRect.safeArea).

It changes no component the game's code reads, and only appends children (child positions
the code uses stay); running it twice changes nothing more.
"""

from desk_dressing import _load, _save  # the scene files, read and written alike

# ---------------------------------------------------------------- files and nodes


def comps(node):
    return node.setdefault("components", [])


def comp(node, type_name):
    for c in node.get("components", []):
        if c["type"] == type_name:
            return c
    return None


def fields(node, type_name):
    """The fields of the object's component of that type, added when missing."""
    if "template" in node:
        over = node.setdefault("overrides", {}).setdefault("", {}).setdefault("fields", {})
        return over.setdefault(type_name, {})
    c = comp(node, type_name)
    if c is None:
        c = {"type": type_name}
        comps(node).append(c)
    return c.setdefault("fields", {})


def kids(node):
    return node.get("children", [])


def child(node, name):
    for k in kids(node):
        if k.get("name") == name:
            return k
    raise KeyError("%s has no child %s" % (node.get("name"), name))


def find(nodes, name):
    for n in nodes:
        if n.get("name") == name:
            return n
    raise KeyError(name)


def append(node, new):
    """Appends a child unless one of that name exists; returns the child."""
    for k in kids(node):
        if k.get("name") == new["name"]:
            return k
    node.setdefault("children", []).append(new)
    return new


# ---------------------------------------------------------------- rectangles

FILL = {"anchorMin": [0, 0], "anchorMax": [1, 1], "offsetMin": [0, 0], "offsetMax": [0, 0]}


def box(ax, ay, x0, y0, x1, y1):
    """Offsets (x0, y0)..(x1, y1) from one anchor point (ax, ay) of the parent."""
    return {"anchorMin": [ax, ay], "anchorMax": [ax, ay], "offsetMin": [x0, y0],
            "offsetMax": [x1, y1]}


def at(ax, ay, w, h, dx=0, dy=0):
    """A w x h rectangle centred on the anchor point (ax, ay), moved by (dx, dy)."""
    return box(ax, ay, dx - w / 2, dy - h / 2, dx + w / 2, dy + h / 2)


def span(x0, y0, x1, y1, inset=0):
    return {"anchorMin": [x0, y0], "anchorMax": [x1, y1], "offsetMin": [inset, inset],
            "offsetMax": [-inset, -inset]}


def size_of(rect):
    """Width and height of a rectangle with equal anchors (0 when it stretches)."""
    if rect["anchorMin"] != rect["anchorMax"]:
        return None
    return (rect["offsetMax"][0] - rect["offsetMin"][0], rect["offsetMax"][1] - rect["offsetMin"][1])


def set_rect(node, rect, safe=False):
    if "template" in node:
        f = fields(node, "LayoutRect")
        f.clear()
        f.update(rect)
        return
    c = comp(node, "LayoutRect")
    if c is None:
        c = {"type": "LayoutRect"}
        comps(node).insert(0, c)
    c["fields"] = dict(rect)
    if safe:
        c["fields"]["safeArea"] = True


# ---------------------------------------------------------------- looks

GREEN = [0.18, 0.66, 0.32, 1]
BLUE = [0.13, 0.52, 0.86, 1]
GOLD = [0.93, 0.60, 0.10, 1]
RED = [0.84, 0.25, 0.22, 1]
GREY = [0.32, 0.38, 0.48, 1]
DARK = [0.08, 0.11, 0.18, 0.78]
CLEAR = [0, 0, 0, 0]
CARD = [0.07, 0.10, 0.17, 0.97]
WHITE = [1, 1, 1, 1]
GOLD_TEXT = [1.0, 0.84, 0.30, 1]


def label(name, text, rect, size=32, colour=None, min_size=None, wrap=True):
    f = {"text": text, "fontSize": size, "wordWrap": wrap}
    if min_size:
        f["minFontSize"] = min_size
    if colour:
        f["color"] = colour
    return {"name": name, "components": [{"type": "LayoutRect", "fields": dict(rect)},
                                         {"type": "TextLabel", "fields": f}]}


def picture(name, pic, rect, colour=None):
    f = {"picture": pic}
    if colour:
        f["color"] = colour
    return {"name": name, "components": [{"type": "LayoutRect", "fields": dict(rect)},
                                         {"type": "Image", "fields": f}]}


def style_label(node, rect, size, min_size=None, colour=None, wrap=True):
    set_rect(node, rect)
    f = fields(node, "TextLabel")
    f["fontSize"] = size
    f["wordWrap"] = wrap
    if min_size:
        f["minFontSize"] = min_size
    if colour:
        f["color"] = colour


def look(node, pic="button", colour=None):
    f = fields(node, "Image")
    f["picture"] = pic
    if colour:
        f["color"] = colour


def caption(node, rect, text=None, icon=None, colour=BLUE, size=34):
    """A button: its rectangle, its colour, an icon on the left and its caption. With an
    icon and no text the icon is the button's own picture. A caption label the scene gave
    the button already (a "Text" child) is reused."""
    set_rect(node, rect)
    w, h = size_of(rect) or (400, 100)
    if icon and not text:
        look(node, "icon_" + icon, colour)
        return
    look(node, "button", colour)
    pad = max(8, h * 0.14)
    left = pad
    if icon:
        side = h - 2 * pad
        append(node, picture("Icon", "icon_" + icon, {
            "anchorMin": [0, 0.5], "anchorMax": [0, 0.5], "offsetMin": [pad, -side / 2],
            "offsetMax": [pad + side, side / 2]}))
        left = pad * 1.6 + side
    text_rect = {"anchorMin": [0, 0], "anchorMax": [1, 1], "offsetMin": [left, 4],
                 "offsetMax": [-pad, -4]}
    existing = next((k for k in kids(node) if k.get("name") == "Text"), None)
    if existing is not None:
        style_label(existing, text_rect, size, size * 0.62)
        fields(existing, "TextLabel")["text"] = text
    else:
        append(node, label("Caption", text, text_rect, size, min_size=size * 0.62))
    return child(node, "Caption") if existing is None else existing


def rewarded_caption(node, rect, text, colour=GOLD, size=34):
    """A rewarded button hides its children until its ad has loaded, so its caption is its
    own label: the button reads the same, greyed, while it waits. Its ad icon is a child and
    comes with the ad; the caption stands clear of it, centred."""
    set_rect(node, rect)
    look(node, "button", colour)
    w, h = size_of(rect)
    pad = max(8, h * 0.14)
    side = h - 2 * pad
    append(node, picture("Icon", "icon_ad", {
        "anchorMin": [0, 0.5], "anchorMax": [0, 0.5], "offsetMin": [pad, -side / 2],
        "offsetMax": [pad + side, side / 2]}))
    f = fields(node, "TextLabel")
    f.update({"text": text, "fontSize": size, "minFontSize": size * 0.62, "wordWrap": True})


def card(node, rect, colour=CARD, safe=True):
    """A panel's card: it takes the presses on its area, so none reaches what lies under it."""
    set_rect(node, rect, safe)
    look(node, "panel_bg", colour)
    fields(node, "Image")["raycastTarget"] = True


def clear_panel(node):
    """A full-screen menu panel: no backdrop of its own, the garage stage shows behind."""
    set_rect(node, FILL, safe=True)
    look(node, "panel_bg", CLEAR)


def title(panel, text, rect=None, size=56):
    append(panel, label("Title", text, rect or box(0.5, 1, -600, -215, 600, -140), size,
                        min_size=36))


def mark_back(node):
    """The control the device's back button presses while its panel is on top."""
    if comp(node, "BackAction") is None:
        comps(node).append({"type": "BackAction"})


def back(node, text="Back"):
    caption(node, box(0, 1, 30, -130, 260, -40), text, "back", GREY)
    mark_back(node)


# ---------------------------------------------------------------- the menu

def menu_templates():
    # Level card: number big in the middle; the unlock offer along its foot.
    doc = _load("templates", "menu_level_button")
    root = doc["root"]
    set_rect(root, FILL)
    look(root, "level_card")
    set_rect(child(root, "Unlocked"), FILL)
    set_rect(child(root, "Passed"), FILL)
    offer = child(root, "UnlockOffer")
    caption(offer, span(0.06, 0.04, 0.94, 0.3), "Unlock", "ad", GOLD, 26)
    style_label(child(root, "Number"), span(0, 0.3, 1, 0.95), 96, 60)
    _save("templates", "menu_level_button", doc)

    # Calendar day: its title at the top, the reward's icon, the reward's text at the foot.
    doc = _load("templates", "menu_day_tile")
    root = doc["root"]
    set_rect(root, FILL)
    style_label(child(root, "Title"), span(0.04, 0.74, 0.96, 0.96), 30, 20)
    style_label(child(root, "Reward"), span(0.04, 0.04, 0.96, 0.26), 26, 16)
    set_rect(child(root, "Icon"), span(0.15, 0.28, 0.85, 0.72))
    look(child(root, "Icon"), "icon_coins")
    _save("templates", "menu_day_tile", doc)

    # Avatar, logo or flag: its picture is the button, child 0 its mark.
    doc = _load("templates", "menu_choice")
    root = doc["root"]
    set_rect(root, FILL)
    set_rect(child(root, "Mark"), FILL)
    _save("templates", "menu_choice", doc)

    # Weather: the sky picture, the highlight frame round it, its name along the foot.
    doc = _load("templates", "menu_weather")
    root = doc["root"]
    set_rect(root, FILL)
    look(root, "card", [0.2, 0.24, 0.32, 1])
    set_rect(child(root, "Picture"), span(0, 0, 1, 1, 6))
    set_rect(child(root, "Highlight"), FILL)
    name = append(root, label("Caption", "", span(0, 0, 1, 0.26), 30, min_size=20))
    fields(name, "Image").update({"picture": "panel_bg", "color": [0, 0, 0, 0.45]})
    _save("templates", "menu_weather", doc)


# The garage buses' body colours, as the 3D stage paints them.
BUS_LIVERIES = [[0.93, 0.72, 0.16, 1], [0.18, 0.45, 0.80, 1], [0.98, 0.80, 0.10, 1],
                [0.82, 0.16, 0.16, 1]]
WEATHER_NAMES = ["Day", "Night", "Desert", "Cloudy", "Rain", "Fog"]
WEATHER_CELLS = [(c, r) for r in range(2) for c in range(3)]


def weather_rect(i):
    c, r = WEATHER_CELLS[i]
    return at(0.5, 0.5, 380, 220, dx=(c - 1) * 420, dy=115 - r * 250)


def main_panel(p):
    clear_panel(p)
    caption(child(p, "Play"), at(0.5, 0, 460, 140, dy=330), "Play", "play", GREEN, 60)
    caption(child(p, "DailyReward"), at(0.5, 0, 360, 110, dy=330, dx=-470), "Daily reward",
            "gift", BLUE)
    caption(child(p, "ShowAd"), at(0.5, 0, 360, 110, dy=330, dx=470), "Watch an ad", "ad", GOLD)
    # The profile card, top left.
    set_rect(child(p, "PlayerAvatar"), box(0, 1, 30, -170, 160, -40))
    style_label(child(p, "PlayerNameText"), box(0, 1, 180, -95, 500, -40), 38, 24)
    caption(child(p, "PlayerName"), box(0, 1, 180, -170, 500, -105), "Edit name", "profile",
            BLUE, 28)
    caption(child(p, "Back_Main_Menu"), box(0, 1, 30, -280, 330, -195), "Profile", "star",
            BLUE, 30)
    caption(child(p, "GameExit"), box(0, 0, 30, 30, 250, 120), "Exit", "exit", RED)
    mark_back(child(p, "GameExit"))  # back on the main menu asks whether to quit
    for i, (name, text, icon) in enumerate((("Privacy", "Privacy", "shield"),
                                            ("MoreGames", "More games", "apps"),
                                            ("RateUs", "Rate us", "star"))):
        caption(child(p, name), box(1, 0, -300, 150 + 100 * i, -30, 230 + 100 * i), text, icon,
                GREY, 30)


def coins_counter(node):
    set_rect(node, box(1, 1, -360, -130, -30, -40), safe=True)
    look(node, "panel_bg", DARK)
    append(node, picture("Icon", "icon_coins", box(0, 0.5, 12, -34, 80, 34)))
    style_label(child(node, "Text"), span(0, 0, 1, 1), 44, 28, GOLD_TEXT)
    fields(child(node, "Text"), "LayoutRect")["offsetMin"] = [90, 0]
    fields(child(node, "Text"), "LayoutRect")["offsetMax"] = [-12, 0]


def garage_panel(p):
    clear_panel(p)
    back(child(p, "V_Back"))
    caption(child(p, "Previous"), at(0, 0.5, 130, 130, dx=110), None, "arrow_left", DARK)
    caption(child(p, "Next"), at(1, 0.5, 130, 130, dx=-110), None, "arrow_right", DARK)
    caption(child(p, "Select"), at(0.5, 0, 380, 120, dy=290), "Select", "check", GREEN, 44)
    caption(child(p, "Buy"), at(0.5, 0, 380, 120, dy=290), "Buy", "coins", BLUE, 44)
    rewarded_caption(child(p, "Reward"), at(0.5, 0, 330, 110, dy=290, dx=380), "Unlock")
    rewarded_caption(child(p, "Coins"), box(1, 0, -390, 150, -30, 250), "+500 coins", GOLD, 32)
    style_label(child(p, "Price"), at(0.5, 0, 500, 64, dy=400), 44, 30, GOLD_TEXT)
    style_label(child(p, "Owned"), at(0.5, 0, 500, 64, dy=400), 40, 28, [0.55, 0.95, 0.6, 1])
    specs = child(p, "Specs")
    set_rect(specs, box(0, 0, 30, 150, 660, 270))
    for i, s in enumerate(kids(specs)):
        set_rect(s, FILL)
        look(s, "spec_card", [0.10, 0.14, 0.24, 0.9])
        # The bus in its livery beside its figures.
        append(s, picture("Bus", "bus_%d" % i, span(0.02, 0.08, 0.3, 0.92),
                          BUS_LIVERIES[i % len(BUS_LIVERIES)]))
        style_label(child(s, "Text"), span(0.32, 0, 0.98, 1), 30, 18)
    title(p, "Garage", box(0.5, 1, -300, -210, 300, -140))


def not_enough_panel(p):
    card(p, at(0.5, 0.5, 900, 420))
    append(p, picture("Icon", "icon_coins", at(0.5, 1, 110, 110, dy=-90)))
    style_label(child(p, "Message"), span(0.05, 0.38, 0.95, 0.68), 44, 30)
    caption(child(p, "Close"), at(0.5, 0, 300, 100, dy=90), "OK", "check", GREEN)
    mark_back(child(p, "Close"))


def mode_panel(p):
    clear_panel(p)
    title(p, "Choose a mode")
    back(child(p, "Back_Vehicle_Selection"))
    caption(child(p, "M1"), at(0.5, 0.5, 480, 300, dx=-280), "Mode 1: city", "bus", BLUE, 44)
    caption(child(p, "M2"), at(0.5, 0.5, 480, 300, dx=280), "Mode 2: cargo", "bus", BLUE, 44)
    # Lies over the foot of mode 2's button while mode 2 waits for its rewarded unlock.
    caption(child(p, "Mode2Unlock"), at(0.5, 0.5, 420, 90, dx=280, dy=-110), "Unlock: watch ad",
            "ad", GOLD, 30)


def level_panel(p, mode):
    clear_panel(p)
    title(p, "Mode %d: choose a level" % mode)
    back(child(p, "Back_Mode_Selection"))
    for i in range(5):
        set_rect(child(p, "Level_%d" % (i + 1)), at(0.5, 0.5, 250, 290, dx=(i - 2) * 290))


def weather_panel(p):
    clear_panel(p)
    title(p, "Choose the weather", box(0.5, 1, -600, -230, 600, -150))
    back(child(p, "ModeSelection_Back"))
    caption(child(p, "Weather_Selection"), box(0, 1, 290, -130, 560, -40), "Modes", "apps", GREY)
    for i, name in enumerate(WEATHER_NAMES):
        node = child(p, "Weather_%d" % i)
        set_rect(node, weather_rect(i))
        node.setdefault("overrides", {})["Caption"] = {
            "fields": {"TextLabel": {"text": name}}}
    # A lock lies exactly over the weather it locks and takes its clicks.
    for lock in [k for k in kids(p) if k.get("name", "").startswith("Lock_")]:
        i = int(lock["name"].split("_")[1])
        set_rect(lock, weather_rect(i))
        look(lock, "weather_lock")
        append(lock, {"name": "Offer", "components": [
            {"type": "LayoutRect", "fields": span(0.1, 0.06, 0.9, 0.42)},
            {"type": "Image", "fields": {"picture": "button", "color": GOLD}}], "children": [
            picture("Icon", "icon_ad", box(0, 0.5, 8, -30, 68, 30)),
            label("Caption", "Watch ad", {"anchorMin": [0, 0], "anchorMax": [1, 1],
                                          "offsetMin": [76, 2], "offsetMax": [-8, -2]}, 30, None,
                  20)]})
    caption(child(p, "PlayGame"), at(0.5, 0, 400, 110, dy=200), "Start", "play", GREEN, 48)


def choice_panel(p, heading, back_name):
    clear_panel(p)
    title(p, heading)
    back(child(p, back_name))
    entries = [k for k in kids(p) if "template" in k]
    for i, e in enumerate(entries):
        set_rect(e, at(0.5, 0.5, 250, 250, dx=(i - (len(entries) - 1) / 2) * 300, dy=30))
    caption(child(p, "Save"), at(0.5, 0, 340, 110, dy=230), "Next", "next", GREEN, 44)


def profile_panels(canvas):
    p = child(canvas, "Name_Perofile_Name")
    card(p, at(0.5, 0.5, 1000, 560))
    title(p, "Your name", span(0.05, 0.78, 0.95, 0.95), 52)
    set_rect(child(p, "Input"), at(0.5, 0.5, 760, 110, dy=20))
    caption(child(p, "Save"), at(0.5, 0, 340, 110, dy=100), "Next", "next", GREEN, 44)

    choice_panel(child(canvas, "Player_Selection_Panel"), "Choose your avatar", "Back_NamePanel")
    choice_panel(child(canvas, "Logo_Selection_Panel"), "Choose your logo", "Back_Logo_Selection")
    choice_panel(child(canvas, "Flag_Selection_Panel"), "Choose your flag", "Back_Flag_Selection")

    p = child(canvas, "Perofile_Info_Panel")
    clear_panel(p)
    title(p, "Your profile")
    back(child(p, "Back_Info_Panel"))
    style_label(child(p, "PlayerNameText"), at(0.5, 0.5, 800, 80, dy=230), 52, 32)
    for i, name in enumerate(("Avatar", "Logo", "Flag")):
        set_rect(child(p, name), at(0.5, 0.5, 240, 240, dx=(i - 1) * 300, dy=10))
    caption(child(p, "Save"), at(0.5, 0, 340, 110, dy=230), "Done", "check", GREEN, 44)


def exit_panel(p):
    card(p, at(0.5, 0.5, 960, 460))
    append(p, picture("Icon", "icon_exit", at(0.5, 1, 100, 100, dy=-80)))
    style_label(child(p, "Question"), span(0.05, 0.45, 0.95, 0.7), 48, 32)
    caption(child(p, "Yes"), at(0.5, 0, 360, 110, dx=-200, dy=100), "Quit", "exit", RED, 40)
    caption(child(p, "No"), at(0.5, 0, 360, 110, dx=200, dy=100), "Keep playing", "play", GREEN,
            36)
    mark_back(child(p, "No"))


def daily_panel(p):
    card(p, box(0.5, 0.5, -900, -400, 900, 400))
    title(p, "Daily reward", span(0.05, 0.86, 0.95, 0.98), 52)
    days = child(p, "Days")
    set_rect(days, span(0.02, 0.36, 0.98, 0.84))
    for i, d in enumerate(kids(days)):
        set_rect(d, span(i / 7, 0, (i + 1) / 7, 1, 8))
    # The last day's reward is a bus.
    last = kids(days)[-1]
    last.setdefault("overrides", {}).setdefault("Icon", {}).setdefault("fields", {})[
        "Image"] = {"picture": "icon_bus", "color": [0.95, 0.75, 0.2, 1]}
    style_label(child(p, "DayText"), span(0.05, 0.25, 0.45, 0.34), 36, 24, GOLD_TEXT)
    style_label(child(p, "RewardText"), span(0.55, 0.25, 0.95, 0.34), 36, 24)
    caption(child(p, "Claim"), at(0.5, 0, 360, 110, dy=100), "Claim", "gift", GREEN, 44)
    # The calendar closes only by claiming: back claims, as the button does.
    mark_back(child(p, "Claim"))
    result = child(p, "ResultPanel")
    set_rect(result, span(0.2, 0.3, 0.8, 0.75))
    look(result, "panel_bg", [0.05, 0.08, 0.14, 0.97])
    style_label(child(result, "ResultText"), span(0.05, 0.1, 0.95, 0.9), 52, 32, GOLD_TEXT)


def loading_panel(p, text):
    set_rect(p, FILL)
    look(p, "loading_background", [0.05, 0.08, 0.15, 1])
    append(p, picture("Logo", "splash_logo", at(0.5, 0.5, 260, 260, dy=90)))
    style_label(child(p, "Text"), at(0.5, 0.5, 800, 90, dy=-120), 52, 32)
    fields(child(p, "Text"), "TextLabel")["text"] = text


def menu():
    doc = _load("scenes", "GameScene")
    roots = doc["objects"]
    canvas = find(roots, "Canvas")
    set_rect(canvas, FILL)
    main_panel(child(canvas, "Main_Menu_Panel"))
    coins_counter(child(canvas, "TotalPoints"))
    skip = child(canvas, "SkipBtn")
    caption(skip, box(1, 0, -300, 30, -30, 120), "Skip", "skip", GREY)
    set_rect(skip, box(1, 0, -300, 30, -30, 120), safe=True)
    garage_panel(child(canvas, "Vehicle_Selection_Panel"))
    mode_panel(child(canvas, "Mode_Selection_Panel"))
    level_panel(child(canvas, "M1_Levels_Panel"), 1)
    level_panel(child(canvas, "M2_Levels_Panel"), 2)
    weather_panel(child(canvas, "Weather_Selection_Panel"))
    profile_panels(canvas)
    exit_panel(child(canvas, "Exit_Panel"))
    daily_panel(child(canvas, "DailyRewardPanel"))
    not_enough_panel(child(canvas, "Not_Enough_Cashh_Panel"))
    loading_panel(child(canvas, "Loading_Panel"), "Loading...")
    loading_panel(child(canvas, "Loading_Adv_Panel"), "Loading ad...")
    # The transition overlays dim the screen for a moment; they take no clicks.
    for name in ("NextPanel", "PreviousPanel"):
        set_rect(child(canvas, name), FILL)
        look(child(canvas, name), "fade", [0, 0, 0, 0.18])
    alert(find(roots, "Canvas_Alert"))
    _save("scenes", "GameScene", doc)


def alert(canvas):
    """The alert dialog: a dimmed backdrop, a card with the title, the message box the
    dialog sizes itself, and its buttons."""
    set_rect(canvas, FILL)
    panel = child(canvas, "Alert_Panel")
    set_rect(panel, FILL)
    look(panel, "fade", [0, 0, 0, 0.55])
    if not any(k.get("name") == "Card" for k in kids(panel)):
        # Drawn first, behind the title, the message and the buttons.
        panel["children"].insert(0, {"name": "Card", "components": [
            {"type": "LayoutRect", "fields": span(0.08, 0.26, 0.92, 0.76)},
            {"type": "Image", "fields": {"picture": "panel_bg", "color": CARD}}]})
    box_ = child(panel, "TitleBox")
    set_rect(box_, span(0.1, 0.62, 0.9, 0.72))
    style_label(child(box_, "Title"), FILL, 48, 30, GOLD_TEXT)
    dialogue = child(panel, "DialogueBox")
    look(dialogue, "panel_bg", CLEAR)
    style_label(child(dialogue, "Message"), FILL, 36, 24)
    for name, dx, colour in (("Yes", -220, GREEN), ("No", 220, GREY), ("Ok", 0, GREEN)):
        b = child(panel, name)
        caption(b, at(0.5, 0.34, 360, 110, dx=dx), fields(child(b, "Text"), "TextLabel")["text"],
                "check" if name != "No" else "close", colour, 40)
        if name != "Yes":
            mark_back(b)


# ---------------------------------------------------------------- gameplay

def hud_button(node, rect, icon, colour=DARK, text=None, size=32):
    caption(node, rect, text, icon, colour, size)


def outcome_card(p, heading, buttons):
    """Left of the centred MREC that the outcome panels show with them, below the clock and
    the weather button."""
    card(p, box(0, 0, 30, 140, 560, 800))
    title(p, heading, span(0.04, 0.86, 0.96, 0.98), 50)
    icons = {"Home": ("Home", "home", GREY), "Restart": ("Restart", "restart", BLUE),
             "Next": ("Next level", "next", GREEN), "Resume": ("Resume", "play", GREEN)}
    for i, name in enumerate(buttons):
        text, icon, colour = icons[name]
        caption(child(p, name), at(0.5, 0, 440, 105, dy=90 + 130 * (len(buttons) - 1 - i)), text,
                icon, colour, 40)
        if name in ("Resume", "Home") and not any(
                comp(child(p, n), "BackAction") for n in buttons):
            mark_back(child(p, name))


def gameplay():
    doc = _load("scenes", "GamePlay")
    roots = doc["objects"]
    canvas = find(roots, "GamePlay_Canvas")
    set_rect(canvas, FILL)
    controls = child(canvas, "Controls_Canvas")
    set_rect(controls, FILL, safe=True)
    hud_button(child(controls, "Pause"), box(1, 1, -140, -140, -30, -30), "pause")
    mark_back(child(controls, "Pause"))
    hud_button(child(controls, "Music_Next"), box(1, 1, -140, -270, -30, -160), "music")
    # The showing one tells the sound's state; a press turns it the other way.
    hud_button(child(controls, "Sound_Off"), box(1, 1, -140, -400, -30, -290), "sound_on")
    hud_button(child(controls, "Sound_On"), box(1, 1, -140, -400, -30, -290), "sound_off")
    # Its caption names the scheme in use (SteeringSchemeView writes it).
    hud_button(child(controls, "Steering"), box(0, 1, 30, -370, 290, -270), "steering", DARK,
               "Buttons", 30)
    child(child(controls, "Steering"), "Caption")["id"] = "steering_caption"
    hud_button(child(controls, "Left_Indicator"), box(0.5, 1, -480, -150, -360, -40),
               "indicator_left", [0.10, 0.40, 0.20, 0.85])
    hud_button(child(controls, "Right_Indicator"), box(0.5, 1, 360, -150, 480, -40),
               "indicator_right", [0.10, 0.40, 0.20, 0.85])
    drive_buttons(controls)
    instructions = child(child(controls, "Instructions"), "Instruction_Text")
    style_label(instructions, at(0.5, 1, 1000, 70, dy=-300), 34, 22)
    touch_controls(controls)

    caption(child(canvas, "Kill_BTN"), at(0.5, 0, 420, 120, dy=330), "Start engine", "engine",
            GREEN, 40)
    caption(child(canvas, "Skip"), box(1, 0, -300, 150, -30, 240), "Skip", "skip", GREY)
    reward = child(canvas, "RewardPanel")
    card(reward, at(0.5, 0.5, 800, 300, dy=60))
    append(reward, label("Message", "Skip the intro?", span(0.05, 0.6, 0.95, 0.92), 44, None, 30))
    caption(child(reward, "Skip_Ad"), at(0.5, 0, 440, 110, dy=80), "Watch ad to skip", "ad",
            GOLD, 36)
    style_label(child(canvas, "TimeText"), box(0, 1, 30, -120, 330, -40), 48, 30)
    look(child(canvas, "TimeText"), "panel_bg", DARK)
    append(canvas, label("Level_Caption", "Level", box(0.5, 1, -170, -75, -10, -25), 34, None,
                         24))
    style_label(child(canvas, "Level_Number"), box(0.5, 1, 0, -80, 120, -20), 48, 30, GOLD_TEXT)
    set_rect(child(canvas, "HealthBar"), box(0.5, 1, -230, -125, 230, -95))
    for name in ("TurnLeftImage", "TurnRightImage", "DangrousRoadsImage", "SlopUpImage",
                 "SlopDownImag", "SoonwewillImage"):
        set_rect(child(canvas, name), at(0.5, 0.62, 230, 230))
    for k in kids(canvas):
        if k.get("name", "").startswith("Camera_Drag"):
            set_rect(k, FILL)
    complete = child(canvas, "Complete_Panel")
    outcome_card(complete, "Level complete!", ["Next", "Restart", "Home"])
    append(complete, label("Reward_Caption", "Reward", span(0.06, 0.74, 0.5, 0.82), 34))
    style_label(child(complete, "points_text"), span(0.5, 0.74, 0.94, 0.82), 40, 26, GOLD_TEXT)
    append(complete, label("Total_Caption", "Coins", span(0.06, 0.64, 0.5, 0.72), 34))
    style_label(child(complete, "Total_Points_text"), span(0.5, 0.64, 0.94, 0.72), 40, 26,
                GOLD_TEXT)
    outcome_card(child(canvas, "Failed_Panel"), "Time is up", ["Restart", "Home"])
    outcome_card(child(canvas, "Pause_Panel"), "Paused", ["Resume", "Restart", "Home"])
    outcome_card(child(canvas, "Wreck_Canvas"), "Bus wrecked", ["Restart", "Home"])
    supply = child(canvas, "Load_Supply_Panel")
    card(supply, at(0.5, 0.62, 860, 320))
    append(supply, label("Message", "Load the cargo?", span(0.05, 0.6, 0.95, 0.92), 44, None, 30))
    caption(child(supply, "Load"), at(0.5, 0, 340, 110, dx=-190, dy=85), "Load", "check", GREEN)
    caption(child(supply, "No"), at(0.5, 0, 340, 110, dx=190, dy=85), "Not now", "close", GREY)
    mark_back(child(supply, "No"))
    drop = child(canvas, "LoadDrop_Panel")
    card(drop, at(0.5, 0.62, 700, 300))
    append(drop, label("Message", "Unload the cargo here", span(0.05, 0.6, 0.95, 0.92), 40, None,
                       28))
    caption(child(drop, "Unload"), at(0.5, 0, 340, 110, dy=85), "Unload", "check", GREEN)
    wp = child(canvas, "Weather_Panel")
    card(wp, at(0.5, 0.55, 1360, 700))
    title(wp, "Weather", span(0.05, 0.85, 0.95, 0.97), 48)
    for i, name in enumerate(("Day", "Night", "Desert", "Cloudy", "Rain", "Fog")):
        c, r = i % 3, i // 3
        b = child(wp, name)
        set_rect(b, at(0.5, 0.5, 400, 250, dx=(c - 1) * 430, dy=110 - r * 280))
        look(b, "weather_" + ("cloud" if name == "Cloudy" else name.lower()))
        append(b, {"name": "Caption", "components": [
            {"type": "LayoutRect", "fields": span(0, 0, 1, 0.24)},
            {"type": "Image", "fields": {"picture": "panel_bg", "color": [0, 0, 0, 0.45]}},
            {"type": "TextLabel", "fields": {"text": name, "fontSize": 30, "minFontSize": 20}}]})
    caption(child(canvas, "Weather"), box(0, 1, 30, -250, 290, -150), "Weather", "weather", DARK,
            30)
    _save("scenes", "GamePlay", doc)


def drive_buttons(controls):
    """The horn (held) and the hazard lights left of the pedals (clear of the speedometer
    above them and the bottom banner), the camera under the sound button: what the
    keyboard's H, X and C do."""
    fields(controls, "DrivingActions")
    horn = append(controls, {"name": "Horn", "components": [
        {"type": "LayoutRect", "fields": box(1, 0, -550, 40, -420, 170)},
        {"type": "Image", "fields": {"picture": "icon_horn"}},
        {"type": "TouchPedal", "fields": {"pedal": "horn"}}]})
    for name, rect, icon, call in (
            ("Hazard", box(1, 0, -550, 200, -420, 330), "hazard", "Hazard"),
            ("Camera", box(1, 1, -140, -530, -30, -420), "camera", "OrbitCamera")):
        b = append(controls, {"name": name, "components": [
            {"type": "Button", "fields": {"onClick": [
                {"target": controls["id"], "call": "DrivingActions." + call}]}}]})
        hud_button(b, rect, icon, [0.55, 0.30, 0.08, 0.85] if name == "Hazard" else DARK)
    return horn


def touch_controls(controls):
    """Pedals bottom right, the steering of the scheme in use bottom left."""
    group = child(controls, "Touch_Controls")
    set_rect(group, FILL)
    fields(group, "SteeringSchemeView")["schemeLabel"] = {"ref": "steering_caption"}
    set_rect(child(group, "Brake"), box(1, 0, -400, 40, -230, 300))
    look(child(group, "Brake"), "pedal_brake")
    set_rect(child(group, "Gas"), box(1, 0, -200, 40, -40, 360))
    look(child(group, "Gas"), "pedal_gas")
    buttons = child(group, "Steer_Buttons")
    set_rect(buttons, FILL)
    caption(child(buttons, "Steer_Left"), box(0, 0, 40, 40, 230, 230), None, "arrow_left", WHITE)
    caption(child(buttons, "Steer_Right"), box(0, 0, 260, 40, 450, 230), None, "arrow_right",
            WHITE)
    wheel = child(group, "Wheel")
    set_rect(wheel, box(0, 0, 40, 40, 400, 400))
    look(wheel, "wheel", [0.92, 0.94, 0.97, 0.92])
    tilt = child(group, "Tilt")
    set_rect(tilt, box(0, 0, 40, 40, 240, 240))
    look(tilt, "icon_tilt", [0.92, 0.94, 0.97, 0.85])
    append(tilt, label("Caption", "Tilt to steer", box(0.5, 1, -160, 0, 160, 50), 30, None, 20))


# ---------------------------------------------------------------- the persistent layer

def splash():
    doc = _load("scenes", "Splash")
    root = find(doc["objects"], "PluginManager")
    ads = child(child(root, "AdsController"), "Ads_Canvas")
    fields(ads, "Canvas")["sortOrder"] = 100
    set_rect(ads, FILL)
    set_rect(child(ads, "BlackBackgroundImageForBanners"), span(0, 0, 1, 0.14))
    set_rect(child(ads, "FullScreenBackGround"), FILL)
    look(child(ads, "FullScreenBackGround"), "loading_background", [0.03, 0.05, 0.10, 0.96])
    timer = child(ads, "Timer_Panel")
    set_rect(timer, FILL)
    look(timer, "panel_bg", CLEAR)
    number = child(timer, "LoadingType_Integer")
    set_rect(number, at(0.5, 0.45, 320, 220))
    style_label(child(number, "CountdownDisplay"), FILL, 140, 90, GOLD_TEXT)
    bar = child(timer, "LoadingType_Bar")
    set_rect(bar, at(0.5, 0.42, 900, 50))
    set_rect(child(bar, "Loading_Bar"), FILL)
    style_label(child(timer, "Loading_Text"), at(0.5, 0.62, 1000, 90), 56, 36)
    fields(child(timer, "Loading_Text"), "TextLabel")["text"] = "Ad starts in"
    cookie = child(ads, "CookieConsent_Panel")
    card(cookie, at(0.5, 0.5, 1100, 560))
    append(cookie, picture("Icon", "icon_cookie", at(0.5, 1, 110, 110, dy=-85)))
    append(cookie, label("Title", "Your privacy", span(0.05, 0.62, 0.95, 0.74), 48, GOLD_TEXT, 32))
    style_label(child(cookie, "Text"), span(0.06, 0.34, 0.94, 0.6), 36, 24)
    caption(child(cookie, "Yes"), at(0.5, 0, 380, 110, dx=-210, dy=95), "Accept", "check", GREEN,
            40)
    caption(child(cookie, "No"), at(0.5, 0, 380, 110, dx=210, dy=95), "Decline", "close", GREY, 40)
    test_panel(child(root, "AdTest_Canvas"))
    services = child(root, "Canvas_Services")
    set_rect(services, FILL)
    # The panel itself follows the safe area (its SafeAreaSetter) and dims the game; its card
    # is drawn first, behind the title, the message and the buttons.
    no_net = child(services, "NoInternet_Panel")
    set_rect(no_net, FILL)
    look(no_net, "fade", [0, 0, 0, 0.55])
    if not any(k.get("name") == "Card" for k in kids(no_net)):
        no_net["children"].insert(0, picture("Card", "panel_bg", at(0.5, 0.5, 1000, 600), CARD))
    append(no_net, picture("Icon", "icon_wifi_off", at(0.5, 0.5, 120, 120, dy=205)))
    style_label(child(no_net, "Title"), at(0.5, 0.5, 900, 70, dy=100), 48, 30, GOLD_TEXT)
    style_label(child(no_net, "Message"), at(0.5, 0.5, 880, 120, dy=-5), 36, 24)
    caption(child(no_net, "Settings"), at(0.5, 0.5, 380, 110, dx=-210, dy=-170), "Settings",
            "settings", GREY, 40)
    caption(child(no_net, "Retry"), at(0.5, 0.5, 380, 110, dx=210, dy=-170), "Retry", "restart",
            GREEN, 40)
    set_rect(child(root, "Canvas_Plugin"), FILL)
    splash_screen(doc)
    _save("scenes", "Splash", doc)


TEST_CAPTIONS = {
    "ShowBanner_Admob": "AdMob: show banner", "HideBanner_Admob": "AdMob: hide banner",
    "HideBanner_All": "Hide all banners", "DestroyBanner_Admob": "AdMob: destroy banner",
    "ShowInterStitial_Admob": "AdMob: interstitial",
    "ShowInterStitialLoading_Admob": "AdMob: interstitial + countdown",
    "ShowRewarded_Admob": "AdMob: rewarded", "ShowRewardedLoading_Admob": "AdMob: rewarded + countdown",
    "ShowRewardedInterstitial_Admob": "AdMob: rewarded interstitial",
    "ShowRewardedInterstitialLoading_Admob": "AdMob: rewarded interstitial + countdown",
    "ShowInterStitial_All": "Any network: interstitial",
    "ShowInterStitial_Loading_All": "Any network: interstitial + countdown",
    "ShowRewarded_All": "Any network: rewarded",
    "ShowRewardedAd_Loading_All": "Any network: rewarded + countdown",
    "ShowBanner_MAX": "MAX: show banner", "HideBanner_MAX": "MAX: hide banner",
    "ShowInterStitial_MAX": "MAX: interstitial", "ShowInterStitial_Loading_MAX": "MAX: interstitial + countdown",
    "ShowRewarded_MAX": "MAX: rewarded", "ShowRewardedLoading_Max": "MAX: rewarded + countdown",
    "ShowDebugger_Max": "MAX: mediation debugger",
}


def test_panel(canvas):
    """The developers' ad test panel: a grid of the facade's operations."""
    fields(canvas, "Canvas")["sortOrder"] = 90
    set_rect(canvas, FILL)
    p = child(canvas, "AdTestPanel")
    # Clear of the bottom banner, which the panel's buttons show.
    card(p, span(0.03, 0.13, 0.97, 0.97), [0.06, 0.08, 0.14, 0.96])
    # Over the game: a press between its buttons must not reach the screen below.
    if comp(p, "PointerRelay") is None:
        comps(p).append({"type": "PointerRelay"})
    style_label(child(p, "TestModeText"), span(0.05, 0.88, 0.95, 0.97), 40, 28, GOLD_TEXT)
    buttons = [k for k in kids(p) if comp(k, "Button") is not None]
    cols = 3
    rows = (len(buttons) + cols - 1) // cols
    for i, b in enumerate(buttons):
        r, c = divmod(i, cols)
        x0, x1 = 0.03 + c * 0.32, 0.03 + c * 0.32 + 0.3
        y1 = 0.86 - r * (0.82 / rows)
        y0 = y1 - 0.82 / rows + 0.012
        set_rect(b, span(x0, y0, x1, y1))
        look(b, "button", BLUE)
        append(b, label("Caption", TEST_CAPTIONS.get(b["name"], "Test"), span(0.03, 0, 0.97, 1),
                        28, None, 18))


def splash_screen(doc):
    """The splash's own canvas: the title and the logo over an evening sky."""
    roots = doc["objects"]
    if any(r.get("name") == "Splash_Canvas" for r in roots):
        return
    roots.append({"name": "Splash_Canvas", "components": [
        {"type": "LayoutRect", "fields": dict(FILL)}, {"type": "Canvas", "fields": {"sortOrder": 0}}],
        "children": [
            picture("Backdrop", "splash_background", FILL, [0.06, 0.12, 0.26, 1]),
            picture("Logo", "splash_logo", at(0.5, 0.5, 380, 380, dy=110)),
            label("Title", "City Bus Driver", at(0.5, 0.5, 1400, 130, dy=-170), 96,
                  GOLD_TEXT, 60),
            label("Subtitle", "Passengers are waiting", at(0.5, 0.5, 1200, 70, dy=-265), 40,
                  None, 26),
            label("Loading", "Loading...", at(0.5, 0, 600, 60, dy=80), 32, None, 22),
        ]})


def build():
    menu_templates()
    menu()
    gameplay()
    splash()
