#!/usr/bin/env python3
"""Writes the line-drawing game's two scene documents (title and level) into content/packages/RedeZuZid.
Run from the repository root after changing the layout; the documents are the committed source."""
import json, os

OUT = 'content/packages/RedeZuZid'
INK = '#4A3426'
SOFT = '#8C7463'


def rt(pos=(0, 0), size=(0, 0), amin=(0.5, 0.5), amax=None, pivot=(0.5, 0.5)):
    return {"type": "RectTransform", "anchorMin": list(amin), "anchorMax": list(amax or amin),
            "anchoredPosition": list(pos), "sizeDelta": list(size), "pivot": list(pivot)}


def text(t, size=52, color=INK, align="MiddleCenter", bold=True):
    return {"type": "Text", "text": t, "fontSize": size, "color": color, "bold": bold, "alignment": align,
            "raycastTarget": False, "lineSpacing": 1.3}


def image(sprite=None, color="#FFFFFF", sliced=False, ray=False):
    c = {"type": "Image", "color": color, "raycastTarget": ray}
    if sprite: c["sprite"] = sprite
    if sliced: c["imageType"] = "Sliced"
    return c


def shared_card(name, pos, size, children, active=True):
    """The shared white card (Templates/Common/Card) as the object `name`, holding `children`."""
    over = {"components": {"RectTransform": {k: v for k, v in rt(pos, size).items() if k != "type"}}}
    if not active: over["active"] = False
    return {"include": "Common/Card", "name": name, "override": {"Card": over}, "add": {"Card": children}}


def call(target, comp, method, arg=None):
    b = {"target": target, "component": comp, "method": method}
    if arg is not None: b["arg"] = arg
    return b


def button(name, label, pos, size, sprite, onclick, font=52):
    return {"name": name, "components": [rt(pos, size), image(sprite, sliced=True, ray=True),
                                          {"type": "Button", "onClick": onclick}],
            "children": [{"name": "Label", "components": [rt((0, 8), (0, 0), (0, 0), (1, 1)), text(label, font, "#FFFFFF")]}]}


def outline(width=4, color="#FFFFFF"):
    return {"type": "SMPTextOutline", "outlineWidth": width, "outlineColor": color}


def settings_parts(card):
    """The music and sound switches added to the shared settings card, with their settings component."""
    setting_target = card + "/Switches"
    return [{"name": "Switches", "components": [rt((0, 0), (0, 0), (0, 0), (1, 1)), setting_component(card)], "children": [
        {"name": "MusicSwitch", "components": [rt((0, 210), (600, 130)), image(ray=True, color="#FFFFFF00"),
                                               {"type": "Button", "onClick": [call(setting_target, "SMPSetting", "ToggleMusic")]}],
         "children": [{"name": "Icon", "components": [rt((-200, 0), (125, 125)), image("icon_music_on")]},
                      {"name": "Label", "components": [rt((60, 0), (300, 120)), text("音乐", 52, INK, "MiddleLeft")]}]},
        {"name": "SoundSwitch", "components": [rt((0, 70), (600, 130)), image(ray=True, color="#FFFFFF00"),
                                               {"type": "Button", "onClick": [call(setting_target, "SMPSetting", "ToggleSound")]}],
         "children": [{"name": "Icon", "components": [rt((-200, 0), (150, 90)), image("toggle_on")]},
                      {"name": "Label", "components": [rt((60, 0), (300, 120)), text("音效", 52, INK, "MiddleLeft")]}]},
    ]}]


def setting_component(card):
    return {"type": "SMPSetting", "musicImage": card + "/Switches/MusicSwitch/Icon", "soundImage": card + "/Switches/SoundSwitch/Icon",
            "musicOn": "icon_music_on", "musicOff": "icon_music_off", "soundOn": "toggle_on", "soundOff": "toggle_off"}


def audio_children(music=True):
    kids = []
    for name, clip in [("FailAudio", "lose"), ("WinAudio", "win"), ("DogAudio", "hit"), ("ButtonAudio", "tap"),
                       ("BreakAudio", "splash")]:
        kids.append({"name": name, "components": [{"type": "AudioSource", "clip": clip, "playOnAwake": False}]})
    if music:
        kids.append({"name": "Music", "components": [{"type": "AudioSource", "clip": "music_calm_1", "loop": True,
                                                      "playOnAwake": False, "volume": 0.6}]})
    return kids


def audio_manager(root):
    return {"type": "SMPAudioManager", "failAudio": root + "/FailAudio", "winAudio": root + "/WinAudio",
            "dogAudio": root + "/DogAudio", "buttonAudio": root + "/ButtonAudio", "breakAudio": root + "/BreakAudio",
            "musicAudio": root + "/Music"}


def camera():
    return {"name": "Main Camera", "tag": "MainCamera", "position": [0, 0, -10],
            # Clears depth only: the course grating, drawn before it, is the ground the game plays on.
            "components": [{"type": "Camera", "orthographic": True, "orthographicSize": 10, "clearFlags": "DepthOnly"}]}


def quad(color, size=(1, 1)):
    return [{"type": "MeshFilter", "shape": "Quad", "size": [size[0], size[1], 1]},
            {"type": "MeshRenderer", "color": color, "lit": False}]


def tags(tag, layer="Default"):
    return {"type": "SMPTagAndLayer", "tagType": tag, "layerType": layer}


# The game's layer types on the engine's named layers ("Default" and "Water" are the engine's own). "Wall"
# is the layer a stroke may not start on.
LAYERS = {"Wall": 8, "game": 11, "OnDraw": 12, "Drawing": 13}

# The physics materials SMPAdjustment tunes; every collider of the level points at one of them.
MATERIALS = "Physics"
CHARACTER = MATERIALS + "/CharacterMaterial"  # dogs
TARGET = MATERIALS + "/TargetMaterial"  # bees
GREEN = MATERIALS + "/GreenObstacleMaterial"  # bricks, walls, water, lava, spikes
YELLOW = MATERIALS + "/YellowObstacleMaterial"  # glass
LINE = MATERIALS + "/LineMaterial"  # lines and dots


def collider(kind, material, **fields):
    c = {"type": kind, "material": material}
    c.update(fields)
    return c


def physics():
    """The materials (at the engine's default friction 0.4, lines 0.9) and the tuning that sets them."""
    def material(name, friction):
        return {"name": name, "components": [{"type": "PhysicsMaterial2D", "friction": friction, "bounciness": 0}]}
    tuning = {"type": "SMPAdjustment",
              "characterFriction": 0.4, "characterBounciness": 0, "targetFriction": 0.4, "targetBounciness": 0,
              "greenObstacleFriction": 0.4, "greenObstacleBounciness": 0,
              "yellowObstacleFriction": 0.4, "yellowObstacleBounciness": 0,
              "lineFriction": 0.9, "lineBounciness": 0, "lineThickness": 0.25, "lineMass": 1,
              "characterPhysicsMaterial2D": CHARACTER, "targetPhysicsMaterial2D": TARGET,
              "greenObstaclePhysicsMaterial2D": GREEN, "yellowObstaclePhysicsMaterial2D": YELLOW,
              "linePhysicsMaterial2D": LINE, "drawingManager": "DrawingManager"}
    return {"name": MATERIALS, "components": [tuning], "children": [
        material("CharacterMaterial", 0.4), material("TargetMaterial", 0.4), material("GreenObstacleMaterial", 0.4),
        material("YellowObstacleMaterial", 0.4), material("LineMaterial", 0.9)]}


def dot(width, color):
    return {"type": "LineRenderer", "positions": [[0, 0, 0], [0.001, 0, 0]], "startWidth": width, "endWidth": width,
            "startColor": color, "endColor": color, "endCapVertices": 8, "useWorldSpace": False}


def level_scene():
    templates = {"name": "Templates", "active": False, "children": [
        {"name": "Path", "components": [
            {"type": "LineRenderer", "startWidth": 0.25, "endWidth": 0.25, "startColor": "#3A2A20", "endColor": "#3A2A20",
             "endCapVertices": 6, "cornerVertices": 4, "useWorldSpace": False},
            {"type": "Rigidbody2D", "bodyType": 1, "mass": 1},
            collider("PolygonCollider2D", LINE), {"type": "EdgeCollider2D"}, {"type": "SMPDestroyPath"},
            tags("Line", "Drawing")]},
        {"name": "Point", "components": [dot(0.3, "#3A2A20"), {"type": "Rigidbody2D", "mass": 1},
                                         collider("CircleCollider2D", LINE, radius=0.15), tags("Line", "Drawing")]},
        # The centre-of-mass marker (shown only when the drawing manager's showMassCenter is on).
        {"name": "MassCenter", "components": [dot(0.16, "#FF8A3D")]},
        {"name": "Brick", "components": quad("#8D6E63") + [collider("BoxCollider2D", GREEN, size=[1, 1]), tags("Brick", "Wall")]},
        {"name": "Water", "components": quad("#7FC8F8CC") + [collider("BoxCollider2D", GREEN, size=[1, 1]), tags("Water", "Water")]},
        {"name": "Lava", "components": quad("#FF8A50") + [collider("BoxCollider2D", GREEN, size=[1, 1]), tags("Lava", "Wall")]},
        {"name": "Spike", "components": quad("#546E7A") + [collider("BoxCollider2D", GREEN, size=[1, 1]), tags("Spike", "Wall")]},
        {"name": "Glass", "components": [{"type": "SpriteRenderer", "sprite": "glass", "drawMode": "Sliced", "size": [1, 1]},
                                         collider("BoxCollider2D", YELLOW, size=[1, 1]),
                                         {"type": "SMPGlass", "breakingSprite": "glass_cracked"}, tags("Glass", "Wall")]},
        {"name": "Dog", "scale": [0.6, 0.6, 1], "components": [
            {"type": "SpriteRenderer", "sprite": "dog_white", "sortingOrder": 2},
            {"type": "Rigidbody2D", "bodyType": 1, "mass": 1, "constraints": 4},
            collider("BoxCollider2D", CHARACTER, size=[1.5, 1.3], offset=[0, -0.2]),
            {"type": "SMPDogController", "hurtSprite": "dog_hurt_white", "deathVfx": "Templates/Puff"}, tags("Dog", "game")]},
        {"name": "Hive", "scale": [0.7, 0.7, 1], "components": [
            {"type": "SpriteRenderer", "sprite": "hive", "sortingOrder": 1},
            {"type": "SMPBeeCellular", "beeTemplate": "Templates/Bee"}]},
        {"name": "Bee", "scale": [0.3, 0.3, 1], "components": [
            {"type": "SpriteRenderer", "sprite": "bee_white", "sortingOrder": 3},
            {"type": "Rigidbody2D", "gravityScale": 0, "mass": 0.2, "linearDrag": 1.5, "constraints": 4},
            collider("CircleCollider2D", TARGET, radius=0.8),
            {"type": "AudioSource", "clip": "buzz", "loop": True, "playOnAwake": True, "volume": 1},
            {"type": "SMPBeeController", "charingTime": 0.8, "deathVfx": "Templates/Puff", "beeSound": "Templates/Bee"},
            tags("Bee", "game")]},
        {"name": "Puff", "components": [dot(0.7, "#FFFFFFB0")]},
    ]}
    game = {"name": "Game", "components": [
        {"type": "SMPGameController", "maxLevel": 90, "uiManager": "Game", "levelConfig": "Levels",
         "drawManager": "DrawingManager", "templates": "Templates"},
        audio_manager("Game"),
        {"type": "SMPUIManager", "shell": "GameCanvas", "clock": "GameCanvas/PanelGame/TopBar/Clock",
         "clockText": "GameCanvas/PanelGame/TopBar/Clock/ClockText", "levelText": "GameCanvas/PanelGame/TopBar/LevelText",
         "hint": "GameCanvas/PanelGame/Hint", "fail": "GameCanvas/PanelGame/Fail", "complete": "GameCanvas/PanelGame/Complete",
         "overPanel": "GameCanvas/PanelOver", "failPanel": "GameCanvas/PanelOver/Card/Fail",
         "winPanel": "GameCanvas/PanelOver/Card/Win", "settingsPanel": "GameCanvas/PanelSet"},
        ], "children": audio_children()}
    world = [
        camera(),
        physics(),
        {"name": "DrawingManager", "components": [
            {"type": "SMPDrawingManager", "path": "Templates/Path", "pointTemplate": "Templates/Point",
             "massCenter": "Templates/MassCenter", "blockLine": "BlockLine", "material": LINE,
             "colorStart": "#3A2A20", "colorEnd": "#3A2A20", "widthStart": 0.25, "widthEnd": 0.25, "massScale": 1,
             "layerMask": ["Wall"]}]},
        {"name": "MousePointer", "layer": "Ignore Raycast", "components": [
            {"type": "Rigidbody2D", "gravityScale": 0, "mass": 0.1, "constraints": 4},
            {"type": "CircleCollider2D", "radius": 0.5, "isTrigger": True},
            {"type": "TargetJoint2D", "maxForce": 100000, "frequency": 20, "dampingRatio": 1}]},
        {"name": "BlockLine", "active": False, "components": [
            {"type": "LineRenderer", "positions": [[0, 0, 0], [0, 0, 0]], "startWidth": 0.08, "endWidth": 0.08,
             "startColor": "#9E9E9E", "endColor": "#9E9E9E"}]},
        {"name": "LeftWall", "components": [collider("BoxCollider2D", GREEN, size=[1, 40]), {"type": "SMPSetPosition", "side": -1},
                                            tags("Brick", "Wall")]},
        {"name": "RightWall", "components": [collider("BoxCollider2D", GREEN, size=[1, 40]), {"type": "SMPSetPosition", "side": 1},
                                             tags("Brick", "Wall")]},
        templates, game,
    ]
    ui = "Game"
    card = "GameCanvas/PanelSet/Card"
    over = "GameCanvas/PanelOver/Card"
    canvas = {"include": "Common/GamePanels", "override": {
        "GameCanvas": {"components": {"GameShell": {"StartDirectly": False}}},
        "GameCanvas/PanelGame/LevelLabel": {"active": False},
        # Below the in-course overlay's buttons, which sit in the top corners.
        "GameCanvas/PanelGame/BtnSettings": {"components": {"Button": {"onClick": [call(ui, "SMPUIManager", "Settings")]},
                                                             "RectTransform": {"anchoredPosition": [-48, -320]}}},
        card + "/Music": {"active": False},
        card + "/BtnResume": {"components": {"Button": {"onClick": [call(ui, "SMPUIManager", "GameContinue")]}}},
        card + "/BtnMenu": {"components": {"Button": {"onClick": [call(ui, "SMPUIManager", "Home")]}}},
        card + "/BtnMenu/Label": {"components": {"Text": {"text": "返回首页"}}},
        over + "/Title": {"active": False}, over + "/ScoreLabel": {"active": False},
        over + "/TextOverScore": {"active": False}, over + "/TextOverHistory": {"active": False},
        over + "/BtnAgain": {"active": False}, over + "/BtnMenu": {"active": False},
    }, "add": {
        "GameCanvas": [],
        card: settings_parts(card),
        "GameCanvas/PanelGame": [
            {"name": "TopBar", "components": [rt((48, -320), (560, 170), (0, 1), (0, 1), (0, 1)), image("panel", sliced=True)],
             "children": [
                 {"name": "LevelText", "components": [rt((-110, 0), (300, 120)), text("第1关", 60), outline(3)]},
                 {"name": "Clock", "components": [rt((160, 0), (220, 130))], "children": [
                     {"name": "Face", "components": [rt((-55, 0), (100, 100)), image("btn_yellow", sliced=True)]},
                     {"name": "ClockText", "components": [rt((55, 0), (120, 120)), text("10", 64, "#FF8A3D"), outline(3)]}]}]},
            {"name": "Hint", "components": [rt((0, 300), (960, 200), (0.5, 0), (0.5, 0)), image("panel", sliced=True)],
             "children": [{"name": "Text", "components": [rt((0, 0), (900, 180)), text("按住屏幕画一条线\n松手后保护小狗不被蜜蜂蛰到", 48)]}]},
            shared_card("Fail", (0, 200), (800, 220), [{"name": "Text", "components": [rt((0, 0), (0, 0), (0, 0), (1, 1)), text("小狗被蛰了！", 110, "#E64A19")]}], active=False),
            shared_card("Complete", (0, 200), (800, 220), [{"name": "Text", "components": [rt((0, 0), (0, 0), (0, 0), (1, 1)), text("保护成功！", 110, "#FF8A3D")]}], active=False),
        ],
        over: [
            {"name": "Win", "active": False, "components": [rt((0, 0), (0, 0), (0, 0), (1, 1))], "children": [
                {"name": "Title", "components": [rt((0, 330), (760, 140)), text("过关啦！", 88, "#FF8A3D"), outline(6)]},
                {"name": "Sub", "components": [rt((0, 170), (760, 100)), text("小狗安全啦", 48, SOFT)]},
                button("BtnNext", "下一关", (0, -20), (600, 160), "btn_orange", [call(ui, "SMPUIManager", "NextLevel")]),
                button("BtnReplay", "再玩一次", (0, -200), (600, 160), "btn_green", [call(ui, "SMPUIManager", "Replay")]),
                button("BtnHome", "返回首页", (0, -380), (600, 160), "btn_lilac", [call(ui, "SMPUIManager", "Home")])]},
            {"name": "Fail", "active": False, "components": [rt((0, 0), (0, 0), (0, 0), (1, 1))], "children": [
                {"name": "Title", "components": [rt((0, 330), (760, 140)), text("挑战失败", 88, "#E64A19"), outline(6)]},
                {"name": "Sub", "components": [rt((0, 170), (760, 100)), text("换一种画法试试吧", 48, SOFT)]},
                button("BtnReplay", "再试一次", (0, -20), (600, 160), "btn_orange", [call(ui, "SMPUIManager", "Replay")]),
                button("BtnHome", "返回首页", (0, -200), (600, 160), "btn_lilac", [call(ui, "SMPUIManager", "Home")])]},
        ]}}
    canvas["add"].pop("GameCanvas")
    return {"layers": LAYERS, "objects": world + [canvas]}


def level_item(i):
    col, row = i % 4, i // 4
    x, y = -300 + col * 200, 560 - row * 185
    base = "GameCanvas/PanelMain/LevelPanel/Card/Grid/Item%d" % i
    return {"name": "Item%d" % i, "components": [rt((x, y), (170, 170)), image("btn_orange", sliced=True, ray=True),
                                                {"type": "Button"},
                                                {"type": "SMPLevelItem", "levelText": base + "/Number", "bgImage": base,
                                                 "doneSpr": "btn_orange", "unDoneSpr": "btn_lilac", "button": base,
                                                 "selector": "GameCanvas/PanelMain/LevelPanel"}],
            "children": [{"name": "Number", "components": [rt((0, 8), (160, 120)), text(str(i + 1), 64, "#FFFFFF"),
                                                            outline(3, "#C25E1C")]}]}


def home_scene():
    main = "GameCanvas/PanelMain"
    card = "GameCanvas/PanelSet/Card"
    panel = main + "/LevelPanel"
    home = {"name": "Home", "components": [
        {"type": "SMPHomeManager", "shell": "GameCanvas", "levelPanel": panel, "settingPanel": "GameCanvas/PanelSet",
         "img_dog": main + "/Dog", "img_Title": main + "/TitlePicture", "btn_levelSelector": main + "/BtnLevels",
         "btn_settings": main + "/BtnSetting"},
        audio_manager("Home")], "children": audio_children()}
    grid = {"name": "Grid", "components": [rt((0, 0), (0, 0), (0, 0), (1, 1))], "children": [level_item(i) for i in range(24)]}
    level_panel = {"name": "LevelPanel", "active": False, "components": [
        rt((0, 0), (0, 0), (0, 0), (1, 1)), image(color="#00000073", ray=True),
        {"type": "SMPLevelSelector", "itemList": ["%s/Card/Grid/Item%d" % (panel, i) for i in range(24)],
         "pageText": panel + "/Card/PageText", "maxPage": 4, "levelCountPerPage": 24, "maxLevel": 90}],
        "children": [{"name": "Card", "components": [rt((0, -40), (960, 1720)), image("panel", sliced=True, ray=True)], "children": [
            {"name": "Title", "components": [rt((0, 740), (700, 110)), text("选择关卡", 64), outline(4)]},
            grid,
            {"name": "PageText", "components": [rt((0, -640), (300, 100)), text("1/4", 52, SOFT)]},
            button("BtnPrev", "上一页", (-300, -640), (240, 130), "btn_blue", [call(panel, "SMPLevelSelector", "PreviousPage")], 44),
            button("BtnNext", "下一页", (300, -640), (240, 130), "btn_blue", [call(panel, "SMPLevelSelector", "NextPage")], 44),
            {"name": "BtnClose", "components": [rt((-20, -20), (130, 130), (1, 1), (1, 1), (1, 1)), image("icon_close", ray=True),
                                                {"type": "Button", "onClick": [call("Home", "SMPHomeManager", "CloseLevelSelector")]}]},
        ]}]}
    canvas = {"include": "Common/GamePanels", "override": {
        "GameCanvas": {"components": {"GameShell": {"StartDirectly": True}}},
        main: {"components": {"Image": {"sprite": "bg_RedeZuZid"}}},
        main + "/Title": {"active": False},
        main + "/Subtitle": {"components": {"Text": {"text": "画一条线，挡住蜜蜂，保护小狗"}}},
        main + "/BtnPlay": {"components": {"Button": {"onClick": [call("Home", "SMPHomeManager", "Play")]}}},
        "GameCanvas/PanelGame/LevelLabel": {"active": False},
        card + "/Music": {"active": False},
        card + "/BtnResume": {"components": {"Button": {"onClick": [call("Home", "SMPHomeManager", "CloseSetting")]}}},
        card + "/BtnResume/Label": {"components": {"Text": {"text": "好的"}}},
        card + "/BtnMenu": {"active": False},
    }, "add": {
        main: [
            {"name": "TitlePicture", "components": [rt((0, 640), (900, 240)), image("title_RedeZuZid")]},
            {"name": "Dog", "components": [rt((0, 180), (420, 420)), image("dog")]},
            button("BtnLevels", "选择关卡", (0, -620), (600, 160), "btn_green", [call("Home", "SMPHomeManager", "ShowLevelSelector")]),
            {"name": "BtnSetting", "components": [rt((-48, -320), (160, 160), (1, 1), (1, 1), (1, 1)), image("icon_settings", ray=True),
                                                  {"type": "Button", "onClick": [call("Home", "SMPHomeManager", "ShowSetting")]}]},
            level_panel],
        card: settings_parts(card),
    }}
    return {"objects": [camera(), home, canvas]}


def main():
    os.makedirs(OUT, exist_ok=True)
    doc = level_scene()
    json.dump(doc, open(os.path.join(OUT, 'RedeZuZidLevel.scene.json'), 'w'), ensure_ascii=False, indent=1)
    json.dump(home_scene(), open(os.path.join(OUT, 'RedeZuZidHome.scene.json'), 'w'), ensure_ascii=False, indent=1)


if __name__ == '__main__':
    main()
