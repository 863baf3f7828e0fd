#!/usr/bin/env python3
"""Writes the intro and home scenes (assets/scenes/Intro.json, Home.json).

The front end is a deep tree of rectangles; describing it here, with a handful of helpers, keeps the
layout readable and consistent. Run it again after changing the layout:  python3 tools/scenes/front_end.py
"""
import json
import os

ROOT = os.path.join(os.path.dirname(__file__), '..', '..')
OUTLINE = '#2B2D42'
UI = 'sprites/ui/front/'


def obj(name, components=(), children=(), active=True, prefab=None):
    o = {'name': name}
    if prefab:
        o['prefab'] = prefab
    if not active:
        o['active'] = False
    o['components'] = list(components)
    if children:
        o['children'] = list(children)
    return o


def rect(pos=(0, 0), size=(100, 100), anchor=(0.5, 0.5), pivot=(0.5, 0.5), stretch=None):
    """A rectangle at pos from its anchor; stretch=(left, bottom, right, top) fills the parent with insets."""
    if stretch is not None:
        l, b, r, t = stretch
        return {'type': 'RectTransform', 'anchorMin': [0, 0], 'anchorMax': [1, 1], 'pivot': [0.5, 0.5],
                'anchoredPosition': [(l - r) / 2, (b - t) / 2], 'sizeDelta': [-(l + r), -(b + t)]}
    return {'type': 'RectTransform', 'anchorMin': list(anchor), 'anchorMax': list(anchor), 'pivot': list(pivot),
            'anchoredPosition': list(pos), 'sizeDelta': list(size)}


def image(sprite=None, color=None, sliced=False, raycast=False, preserve=False, filled=False):
    c = {'type': 'Image'}
    if sprite:
        c['sprite'] = sprite
    if color:
        c['color'] = color
    if sliced:
        c['imageType'] = 'Sliced'
    if filled:
        c.update({'imageType': 'Filled', 'fillMethod': 'Horizontal', 'fillAmount': 0})
    if preserve:
        c['preserveAspect'] = True
    c['raycastTarget'] = raycast
    return c


def text(value='', size=56, color='#FFFFFF', align='MiddleCenter', outline=True, bold=True, minimum=18):
    c = {'type': 'Text', 'text': value, 'fontSize': size, 'color': color, 'alignment': align, 'bold': bold,
         'raycastTarget': False, 'bestFit': True, 'minSize': minimum, 'maxSize': size, 'wrap': False}
    if outline:
        c.update({'effect': 'Outline', 'effectColor': OUTLINE, 'effectDistance': [3, -3]})
    return c


def localized(key, upper=True):
    return {'type': 'LocalizedText', 'key': key, 'isUpper': upper}


def label(name, key, pos, size, font=56, color='#FFFFFF', align='MiddleCenter', anchor=(0.5, 0.5), outline=True,
          upper=True, active=True):
    comps = [rect(pos, size, anchor), text(key or '', font, color, align, outline)]
    if key:
        comps.append(localized(key, upper))
    return obj(name, comps, active=active)


def rtl(o, flip=False):
    """Marks an object to swap sides (and its text alignment) while the language reads right to left."""
    o['components'].append({'type': 'RightToLeftMirror', 'flip': True} if flip else {'type': 'RightToLeftMirror'})
    return o


def call(target, method):
    return {'target': target, 'method': method}


def button(name, sprite, pos, size, target, method, anchor=(0.5, 0.5), children=(), sliced=False, extra=()):
    return obj(name, [rect(pos, size, anchor), image(sprite, sliced=sliced, raycast=True),
                      {'type': 'Button', 'onClick': [call(target, method)]}] + list(extra), children)


def off(o):
    """The object switched off, as obj(..., active=False) writes it."""
    return {'name': o['name'], 'active': False, **{k: v for k, v in o.items() if k != 'name'}}


def icon(name, sprite, pos, size, anchor=(0.5, 0.5), active=True):
    return obj(name, [rect(pos, size, anchor), image(sprite, preserve=True)], active=active)


def bar(name, pos, width, anchor=(0.5, 0.5), star=False, parent=''):
    """A progress bar (Proccess) with its caption on it and a star or level icon at its left end."""
    path = parent + name
    sprite = 'sprites/ui/Star' if star else UI + 'Icon_Levels'
    return rtl(obj(name, [rect(pos, (width, 64), anchor), image('sprites/ui/BarBack', sliced=True),
                          {'type': 'Proccess', 'imtProccess': '#' + path + '/Fill', 'txtProccess': '#' + path + '/Caption',
                           'minValue': 0.04}], [
        rtl(obj('Fill', [rect(stretch=(8, 8, 8, 8)), image('sprites/ui/BarFill', filled=True)])),
        rtl(obj('Caption', [rect(stretch=(60, 0, 20, 0)), text('0/0', 40)])),
        rtl(icon('Icon', sprite, (-12, 0), (84, 84), anchor=(0, 0.5))),
    ]))


def menu_anim(path, fade=True):
    """The show/hide of a menu: its panel switched on and faded in, switched off after fading out."""
    items = ['#' + path + '/Panel']
    return {'type': 'MenuAnim', 'items': items, 'unScaleTime': True}


def panel(children, fade=True, color=None):
    comps = [rect(stretch=(0, 0, 0, 0))]
    if color:
        comps.append(image(color=color, raycast=True))
    comps += [{'type': 'MenuAnimItemActive', 'hideDelayTime': 0.2, 'showDelayTime': 0.0}]
    if fade:
        comps.append({'type': 'MenuAnimItemFade', 'hideAlpha': 0, 'showAlpha': 1, 'hideTime': 0.2, 'showTime': 0.2})
    return obj('Panel', comps, children, active=False)


def camera():
    return obj('Main Camera', [{'type': 'Camera', 'orthographicSize': 5, 'backgroundColor': '#9ED8EB'},
                               {'type': 'CameraRect'}])


def stores():
    def store(name, extra):
        return obj(name, [{'type': 'ReadFile', 'path': name + '.json'}, {'type': 'WriteFile', 'path': name + '.json'},
                          dict({'type': name}, **extra)])
    return [store('UserData', {'defaultDataPath': 'data/UserDefault', 'skinPrices': [0, 300, 600, 900]}),
            store('GameData', {'defaultDataPath': 'data/GameDefault'}),
            store('GameSetting', {})]


def story_object(name):
    with open(os.path.join(ROOT, 'assets', 'scenes', 'Story.json')) as f:
        for o in json.load(f)['objects']:
            if o['name'] == name:
                return o
    raise KeyError(name)


def canvas(name, children, order=10, extra=()):
    return obj(name, [rect(), {'type': 'Canvas', 'renderMode': 'ScreenSpaceOverlay', 'sortingOrder': order},
                      {'type': 'CanvasScaler', 'referenceResolution': [1080, 1920], 'matchWidthOrHeight': 0},
                      {'type': 'FixResolutionCanvas', 'factors': [
                          {'name': '9:19.5', 'screenRatio': 0.4615, 'match': 0},
                          {'name': '9:16', 'screenRatio': 0.5625, 'match': 0},
                          {'name': '3:4', 'screenRatio': 0.75, 'match': 1}]}] + list(extra), children)


def ui_sound():
    return {'type': 'UiSound', 'button': 'audio/click', 'popError': 'audio/pop_error',
            'popWarning': 'audio/pop_warning', 'popMessage': 'audio/pop_message'}


def sound_manager():
    o = json.loads(json.dumps(story_object('SoundManager')))
    for c in o['components']:
        if c['type'] == 'SoundManager':
            c['clipBackgrounds'] = ['audio/music_home', 'audio/music_calm', 'audio/music_tense']
            c['autoPlay'] = False
    return o


# ----------------------------------------------------------------------------------------------------------
def intro():
    bar_path = 'IntroInterface/Proccess'
    return {'name': 'Intro', 'objects': [
        camera(),
        obj('Localization', [{'type': 'LocalizationManager'}]),
        *stores(),
        story_object('BackgroundControl'),
        canvas('IntroInterface', [
            icon('Logo', UI + 'Logo', (0, 260), (900, 260)),
            obj('Title', [rect((0, 300), (1000, 200)), text('LIFELINE', 150)]),
            obj('Proccess', [rect((0, -520), (760, 70)), image('sprites/ui/BarBack', sliced=True),
                             {'type': 'Proccess', 'imtProccess': '#' + bar_path + '/Fill',
                              'txtProccess': '#' + bar_path + '/Caption', 'minValue': 0.04}], [
                obj('Fill', [rect(stretch=(8, 8, 8, 8)), image('sprites/ui/BarFill', filled=True)]),
                obj('Caption', [rect((0, -80), (400, 70)), text('0 %', 52)]),
            ]),
            obj('Loading', [rect((0, -420), (900, 90)), text('Loading', 60), localized('Loading')]),
        ], extra=[{'type': 'IntroManager', 'proccess': '#IntroInterface/Proccess', 'nextScene': 'Home'}]),
    ]}


# ----------------------------------------------------------------------------------------------------------
H = 'HomeInterface/'


def home_menu():
    p = H + 'HomeMenu'
    pp = p + '/Panel/'
    return obj('HomeMenu', [rect(stretch=(0, 0, 0, 0)), menu_anim(p),
                            {'type': 'HomeMenu', 'uiSound': '#HomeInterface', 'settingMenu': '#' + H + 'SettingMenu',
                             'shopMenu': '#' + H + 'ShopMenu', **challenge_ref(), 'selectLevelMenu': '#' + H + 'SelectLevelMenu',
                             **shared_ref('popLoading', 'PopLoading'), 'proccessStar': '#' + pp + 'StarBar',
                             'icon_WarningChallenge': '#' + pp + 'Challenge/Warning', 'sceneGameNormal': 'Story',
                             'sceneGameHurryUp': 'HurryUp', 'sceneGameHardest': 'Hardest',
                             'sceneGameLimit': 'Limit'}], [
        panel([
            icon('Logo', UI + 'Logo', (0, -330), (900, 260), anchor=(0.5, 1)),
            obj('Title', [rect((0, -300), (1000, 200), anchor=(0.5, 1)), text('LIFELINE', 150)]),
            bar('StarBar', (40, -500), 600, anchor=(0.5, 1), star=True, parent=pp),
            button('Play', UI + 'PlayButton', (0, 120), (360, 360), '#' + p, 'OnClick_Play'),
            rtl(button('Levels', UI + 'RoundButtonBlue', (-300, -220), (200, 200), '#' + p, 'OnClick_SelecLevel',
                       children=[icon('Icon', UI + 'Icon_Levels', (0, 6), (110, 110))])),
            button('Challenge', UI + 'RoundButton', (0, -220), (200, 200), '#' + p, 'OnClick_Challenge',
                   children=[icon('Icon', UI + 'Icon_Trophy', (0, 6), (110, 110)),
                             rtl(icon('Warning', UI + 'Icon_Warning', (74, 74), (70, 70), active=False))]),
            rtl(button('Shop', UI + 'RoundButtonBlue', (300, -220), (200, 200), '#' + p, 'OnClick_Shop',
                       children=[icon('Icon', UI + 'Icon_Cart', (0, 6), (110, 110))])),
            rtl(button('Setting', UI + 'RoundButton', (110, -110), (150, 150), '#' + p, 'OnClick_Setting',
                       anchor=(0, 1), children=[icon('Icon', UI + 'Icon_Gear', (0, 5), (96, 96))])),
            obj('HumanGrass', [rect((0, 260), (900, 200), anchor=(0.5, 0)), {'type': 'HumanGrass'}]),
            *hack_buttons(p),
            more_game_button(p, pp),
        ]),
        *hack_code(p),
    ])


def more_game_button(p, pp):
    """Another game's icon; hidden until the first icon has been downloaded."""
    me = pp + 'MoreGame'
    return rtl(obj('MoreGame', [rect((-110, -520), (150, 150), anchor=(1, 1)), image(UI + 'RoundButtonBlue', raycast=True),
                                {'type': 'Button', 'onClick': [call('#' + me, 'OnClick_MoreGame')]},
                                {'type': 'BtnMoreGame', 'uiSound': '#HomeInterface', 'menuAnim': '#' + p,
                                 'imgGameIcon': '#' + me + '/Icon'}],
                   [obj('Icon', [rect((0, 4), (110, 110)), image(preserve=True)])]))


def chapter_tile(path):
    return obj('ChapterTemplate', [rect(size=(460, 440)), image(UI + 'TileOpen', sliced=True, raycast=True),
                                   {'type': 'Button', 'onClick': [call('#' + path, 'OnClick')]},
                                   {'type': 'ChapterControl', 'imgTitle': '#' + path + '/Title',
                                    'imgTag': '#' + path + '/Medal', 'imgStar': '#' + path + '/Star',
                                    'txtName': '#' + path + '/Title/Name', 'txtTotalStar': '#' + path + '/Stars',
                                    'imgAvatar': '#' + path + '/Avatar', 'panelLock': '#' + path + '/Lock',
                                    'spriteFrameLock': UI + 'TileLock', 'spriteFrameUnlock': UI + 'TileOpen',
                                    'sptiteTitleLock': UI + 'TitleLock', 'sptiteTitleNormal': UI + 'TitleNormal',
                                    'spriteTitleSelect': UI + 'TitleSelect', 'spriteStarActive': 'sprites/ui/Star',
                                    'spriteStarDeactive': UI + 'Icon_StarOff'}], [
        obj('Avatar', [rect((0, 40), (400, 240)), image('sprites/background/Background_Day')]),
        obj('Title', [rect((0, 180), (420, 90)), image(UI + 'TitleNormal', sliced=True)], [
            obj('Name', [rect(stretch=(16, 4, 16, 4)), text('CHAPTER 1', 46)])]),
        rtl(icon('Star', 'sprites/ui/Star', (-90, -150), (80, 76))),
        rtl(obj('Stars', [rect((40, -150), (200, 80)), text('0/36', 48, align='MiddleLeft')])),
        rtl(icon('Medal', UI + 'Icon_Medal', (170, -140), (100, 100), active=False)),
        obj('Lock', [rect(stretch=(10, 10, 10, 10)), image(color='#2B2D4299')], [
            icon('Icon', UI + 'Icon_Lock', (0, 30), (150, 150))], active=False),
    ], active=False)


def level_tile(k, path):
    pos = ((k % 3 - 1) * 300, 330 - (k // 3) * 260)
    me = path + '/Level_' + str(k + 1)
    stars = [icon('Star_' + str(s + 1), UI + 'Icon_StarOff', ((s - 1) * 64, -70 + (12 if s == 1 else 0)), (64, 62))
             for s in range(3)]
    return rtl(obj('Level_' + str(k + 1), [rect(pos, (240, 230)), image(UI + 'TileOpen', sliced=True, raycast=True),
                                         {'type': 'Button', 'onClick': [call('#' + me, 'OnClick')]},
                                         {'type': 'LevelControl', 'txtName': '#' + me + '/Number',
                                          'imgStar_1': '#' + me + '/Star_1', 'imgStar_2': '#' + me + '/Star_2',
                                          'imgStar_3': '#' + me + '/Star_3', 'imgLock': '#' + me + '/Lock',
                                          'spriteFrameNormal': UI + 'TileOpen', 'spriteFrameSelect': UI + 'TileSelect',
                                          'spriteFrameLock': UI + 'TileLock', 'spriteStarActive': 'sprites/ui/Star',
                                          'spriteStarDeactive': UI + 'Icon_StarOff'}], [
        obj('Number', [rect((0, 22), (200, 120)), text(str(k + 1), 96)]),
        icon('Lock', UI + 'Icon_Lock', (0, 22), (110, 110), active=False),
        *stars,
    ]))


def header(path, key, back_target, back_method):
    return [
        # Across the whole width, whatever the window's shape.
        obj('TopBar', [dict(rect((0, -40), (200, 220), pivot=(0.5, 1)), anchorMin=[0, 1], anchorMax=[1, 1]),
                       image(color='#2B2D42AA')]),
        rtl(button('Back', UI + 'RoundButton', (100, -120), (140, 140), back_target, back_method, anchor=(0, 1),
                   children=[rtl(icon('Icon', UI + 'Icon_Back', (0, 5), (84, 84)), flip=True)])),
        rtl(obj('Title', [rect((-100, -120), (480, 120), anchor=(0.5, 1)), text(key or '', 80)] +
                ([localized(key)] if key else []))),
    ]


def select_level_menu():
    p = H + 'SelectLevelMenu'
    pp = p + '/Panel/'
    levels = pp + 'Levels'
    return obj('SelectLevelMenu', [rect(stretch=(0, 0, 0, 0)), menu_anim(p),
                                   {'type': 'SelectLevelMenu', 'uiSound': '#HomeInterface',
                                    'shopMenu': '#' + H + 'ShopMenu', 'txtTitle': '#' + pp + 'Title',
                                    'proccessStar': '#' + pp + 'StarBar', 'proccessLevel': '#' + pp + 'LevelBar',
                                    'btnNext': '#' + levels + '/Next', 'btnPrev': '#' + levels + '/Prev',
                                    'panelChapters': '#' + pp + 'Chapters', 'panelLevels': '#' + levels,
                                    'gridChapter': '#' + pp + 'Chapters/View/Grid',
                                    'scrollChapter': '#' + pp + 'Chapters',
                                    'chapterTemplate': '#' + pp + 'ChapterTemplate',
                                    'levelControls': ['#' + levels + '/Level_' + str(k + 1) for k in range(12)],
                                    'normalChapterAvatars': ['sprites/background/Background_' + b for b in (
                                        'Day', 'City', 'Valley', 'Desert', 'Night', 'Snow', 'Canyon', 'Volcano')],
                                    'onSelectLevel': [call('#' + H + 'HomeMenu', 'PlayGameNormal')],
                                    'onBack': [call('#' + H + 'HomeMenu', 'ShowAgain')]}], [
        panel([
            *header(pp.rstrip('/'), None, '#' + p, 'OnClick_Back'),
            bar('LevelBar', (-210, -300), 380, anchor=(0.5, 1), parent=pp),
            bar('StarBar', (260, -300), 380, anchor=(0.5, 1), star=True, parent=pp),
            chapter_tile(pp + 'ChapterTemplate'),
            obj('Chapters', [rect(stretch=(0, 60, 0, 380)),
                             {'type': 'ScrollRect', 'content': '#' + pp + 'Chapters/View/Grid',
                              'viewport': '#' + pp + 'Chapters/View', 'horizontal': False, 'vertical': True,
                              'movementType': 'Elastic'}], [
                obj('View', [rect(stretch=(0, 0, 0, 0)), image(color='#FFFFFF01', raycast=True), {'type': 'RectMask2D'}], [
                    rtl(obj('Grid', [rect((0, 0), (1000, 0), anchor=(0.5, 1), pivot=(0.5, 1)),
                                     {'type': 'GridLayoutGroup', 'cellSize': [460, 440], 'spacing': [40, 40],
                                      'padding': {'left': 10, 'right': 10, 'top': 20, 'bottom': 40},
                                      'constraint': 'FixedColumnCount', 'constraintCount': 2,
                                      'childAlignment': 'UpperCenter', 'fitHeight': True}]))])]),
            obj('Levels', [rect((0, -120), (1000, 1200))], [
                *[level_tile(k, levels) for k in range(12)],
                rtl(button('Prev', UI + 'RoundButtonBlue', (-300, -680), (160, 160), '#' + p, 'OnClick_ChapterPrevious',
                           children=[rtl(icon('Icon', UI + 'Icon_Left', (0, 5), (90, 90)), flip=True)])),
                rtl(button('Next', UI + 'RoundButtonBlue', (300, -680), (160, 160), '#' + p, 'OnClick_ChapterAfter',
                           children=[rtl(icon('Icon', UI + 'Icon_Right', (0, 5), (90, 90)), flip=True)])),
            ], active=False),
        ]),
    ])


def shop_menu():
    p = H + 'ShopMenu'
    pp = p + '/Panel/'
    item = pp + 'Skins/View/List/Item'
    return obj('ShopMenu', [rect(stretch=(0, 0, 0, 0)), menu_anim(p),
                            {'type': 'ShopMenu', 'uiSound': '#HomeInterface', 'homeMenu': '#' + H + 'HomeMenu',
                             'shopSkin': '#' + pp + 'Skins', 'shopCoin': '#' + pp + 'Coins'}], [
        panel([
            *header(pp.rstrip('/'), 'Shop', '#' + p, 'OnClick_Back'),
            rtl(button('TabSkin', UI + 'TabOn', (-220, -300), (400, 120), '#' + p, 'OnClick_ShopSkin', anchor=(0.5, 1),
                       sliced=True, children=[label('Label', 'Skin', (0, 4), (360, 100), 56)])),
            rtl(button('TabCoin', UI + 'TabOff', (220, -300), (400, 120), '#' + p, 'OnClick_ShopCoin', anchor=(0.5, 1),
                       sliced=True, children=[label('Label', 'Coin', (0, 4), (360, 100), 56)])),
            obj('Skins', [rect(stretch=(0, 40, 0, 400)),
                          {'type': 'ScrollRect', 'content': '#' + pp + 'Skins/View/List', 'viewport': '#' + pp + 'Skins/View',
                           'horizontal': False, 'vertical': True, 'movementType': 'Elastic'},
                          {'type': 'ShopSkinControl', 'gridLayout': '#' + pp + 'Skins/View/List',
                           'imgTapBtn': '#' + pp + 'TabSkin', 'spriteTapActive': UI + 'TabOn',
                           'spriteTapDeactive': UI + 'TabOff', 'itemSkins': ['#' + item]}], [
                obj('View', [rect(stretch=(0, 0, 0, 0)), image(color='#FFFFFF01', raycast=True), {'type': 'RectMask2D'}], [
                    obj('List', [rect((0, 0), (960, 0), anchor=(0.5, 1), pivot=(0.5, 1)),
                                 {'type': 'VerticalLayoutGroup', 'spacing': 36, 'childAlignment': 'UpperCenter',
                                  'padding': {'left': 0, 'right': 0, 'top': 20, 'bottom': 40}, 'fitHeight': True}], [
                        obj('Item', [rect(size=(940, 400)), image('sprites/ui/Panel', sliced=True),
                                     {'type': 'ItemSkin', **shared_ref('popupMessage_NotEnoughCoin', 'PopupMessage'),
                                      'popGetSkin': '#' + H + 'PopGetSkin', 'imgAvatar': '#' + item + '/Avatar',
                                      'imgButton': '#' + item + '/Button', 'txtName': '#' + item + '/Name',
                                      'txtComingSoon': '#' + item + '/ComingSoon', 'txtUse': '#' + item + '/Button/Use',
                                      'txtUsing': '#' + item + '/Button/Using', 'txtBuy': '#' + item + '/Button/Price',
                                      'spriteBtnBuy': UI + 'BtnBuy', 'spriteBtnUse': UI + 'BtnUse',
                                      'spriteBtnUsing': UI + 'BtnUsing'}], [
                            # Authored as a group yet to come: a group filled in switches these round.
                            obj('Name', [rect((0, 140), (860, 90)), text('', 64, '#2B2D42', outline=False)],
                                active=False),
                            rtl(obj('Avatar', [rect((-140, -40), (600, 240)), image(color='#8ECAE655')], active=False)),
                            label('ComingSoon', 'ComingSoon', (0, -40), (800, 100), 60),
                            off(rtl(button('Button', UI + 'BtnBuy', (310, -60), (260, 130), '#' + item, 'OnClick_Select',
                                       sliced=True, children=[
                                       obj('Price', [rect((20, 4), (200, 100)), text('0', 56)], [
                                           icon('Coin', UI + 'Icon_Coin', (-100, 0), (64, 64))]),
                                       label('Use', 'Use', (0, 4), (230, 100), 52, active=False),
                                       label('Using', 'Using', (0, 4), (230, 100), 44, active=False),
                                   ]))),
                        ]),
                    ])])]),
            obj('Coins', [rect(stretch=(0, 40, 0, 400)),
                          {'type': 'ShopCoinControl', 'gridLayout': '#' + pp + 'Coins/List',
                           'imgTapBtn': '#' + pp + 'TabCoin', 'spriteTapActive': UI + 'TabOn',
                           'spriteTapDeactive': UI + 'TabOff'}], [
                obj('List', [rect((0, -20), (960, 1000), anchor=(0.5, 1), pivot=(0.5, 1))], free_coin_items(pp)),
            ], active=False),
        ]),
    ])


def free_coin_items(pp):
    """The coins tab's offers; filled in where the rewarded-video bridge is present."""
    return FREE_COIN(pp) if FREE_COIN else [
        label('ComingSoon', 'ComingSoon', (0, -300), (800, 120), 64)]


def free_coin(pp):
    me = pp + 'Coins/List/FreeCoin'
    return [obj('FreeCoin', [rect((0, 280), (940, 400)), image('sprites/ui/Panel', sliced=True),
                             {'type': 'ItemFreeCoin', 'popGetCoin': '#' + H + 'PopGetCoin',
                              'imgItemAvatar': '#' + me + '/Avatar', 'coin': 100}], [
        rtl(icon('Avatar', UI + 'Icon_Coin', (-290, 20), (240, 240))),
        rtl(icon('Video', UI + 'Icon_Video', (-190, -90), (120, 120))),
        rtl(obj('Amount', [rect((40, 60), (360, 130)), text('+ 100', 90)])),
        rtl(button('Button', UI + 'BtnBuy', (220, -90), (320, 130), '#' + me, 'OnClick_Buy', sliced=True,
                   children=[label('Label', 'Get', (0, 4), (290, 100), 56)])),
    ])]


FREE_COIN = free_coin


def setting_menu():
    p = H + 'SettingMenu'
    pp = p + '/Panel/Box/'

    def row(name, key, sprite, y, switch_method):
        me = pp + name
        return obj(name, [rect((0, y), (760, 150))], [
            rtl(icon('Icon', UI + sprite, (-310, 0), (110, 110))),
            rtl(label('Label', key, (-60, 0), (360, 110), 60, '#2B2D42', 'MiddleLeft', outline=False)),
            rtl(obj('Switch', [rect((250, 0), (200, 100)), image(color='#FFFFFF01', raycast=True),
                           {'type': 'Button'},
                           {'type': 'Setting.BtnSwitch', 'imgOn': '#' + me + '/Switch/On', 'imgOff': '#' + me + '/Switch/Off',
                            'state': True, 'onClick': [call('#' + p, switch_method)]}], [
                rtl(icon('On', UI + 'SwitchOn', (0, 0), (200, 100)), flip=True),
                rtl(icon('Off', UI + 'SwitchOff', (0, 0), (200, 100), active=False), flip=True)])),
        ])

    return obj('SettingMenu', [rect(stretch=(0, 0, 0, 0)), menu_anim(p),
                               {'type': 'SettingMenu', 'uiSound': '#HomeInterface',
                                'btnMusic': '#' + pp + 'Music/Switch', 'btnSound': '#' + pp + 'Sound/Switch',
                                'btnVibration': '#' + pp + 'Vibration/Switch',
                                'btnAnalytics': '#' + pp + 'Analytics/Switch',
                                'dropdownLanguage': '#' + pp + 'Language/Dropdown',
                                'txtVersion': '#' + pp + 'Version/Number'}], [
        panel([
            obj('Box', [rect((0, 0), (900, 1240)), image('sprites/ui/Panel', sliced=True, raycast=True),
                        {'type': 'MenuAnimItemScale', 'hideScale': [0.6, 0.6], 'showScale': [1, 1],
                         'hideTime': 0.2, 'showTime': 0.25}], [
                label('Title', 'Setting', (0, 500), (700, 130), 84),
                row('Music', 'Music', 'Icon_Music', 330, 'OnClick_Music'),
                row('Sound', 'Sound', 'Icon_Sound', 180, 'OnClick_Sound'),
                row('Vibration', 'Vibration', 'Icon_Vibration', 30, 'OnClick_Vibration'),
                row('Analytics', 'Analytics', 'Icon_Analytics', -120, 'OnClick_Analytics'),
                obj('Language', [rect((0, -280), (760, 150))], [
                    rtl(icon('Icon', UI + 'Icon_Language', (-310, 0), (110, 110))),
                    rtl(obj('Dropdown', [rect((60, 0), (520, 110)), image('sprites/ui/Field', sliced=True, raycast=True),
                                     {'type': 'Dropdown', 'captionText': '#' + pp + 'Language/Dropdown/Caption',
                                      'listSprite': 'sprites/ui/Panel', 'itemHeight': 90, 'itemFontSize': 44,
                                      'listMaxHeight': 700, 'onValueChanged': [call('#' + p, 'OnClik_Language')]}], [
                        rtl(obj('Caption', [rect(stretch=(30, 0, 80, 0)), text('English', 48, '#2B2D42', outline=False)])),
                        rtl(icon('Arrow', 'sprites/ui/ArrowDown', (-40, 0), (50, 50), anchor=(1, 0.5)))])),
                ]),
                obj('Version', [rect((0, -440), (760, 80))], [
                    rtl(label('Label', 'Version', (-210, 0), (400, 80), 44, '#5C677D', 'MiddleRight', outline=False,
                              upper=False)),
                    rtl(obj('Number', [rect((120, 0), (220, 80)), text('', 44, '#5C677D', 'MiddleLeft', outline=False)]))]),
                rtl(button('Close', UI + 'RoundButton', (380, 560), (150, 150), '#' + p, 'OnClick_Home',
                           children=[icon('Icon', UI + 'Icon_Close', (0, 5), (90, 90))])),
            ]),
        ], color='#2B2D4299'),
    ])


def pop_get_skin():
    p = H + 'PopGetSkin'
    pp = p + '/Panel/Box/'
    return obj('PopGetSkin', [rect(stretch=(0, 0, 0, 0)), menu_anim(p),
                              {'type': 'PopGetSkin', 'uiSound': '#HomeInterface', 'panel': '#' + pp + 'People',
                               'txtSkinName': '#' + pp + 'Name', 'clipHappy': 'audio/cheer'}], [
        panel([
            obj('Box', [rect((0, 0), (960, 900)), image('sprites/ui/Panel', sliced=True, raycast=True),
                        {'type': 'MenuAnimItemScale', 'hideScale': [0.5, 0.5], 'showScale': [1, 1],
                         'hideTime': 0.2, 'showTime': 0.3}], [
                obj('Name', [rect((0, 330), (860, 130)), text('', 80)]),
                obj('People', [rect((0, -40), (860, 560))]),
            ]),
        ], color='#2B2D42AA'),
    ])


def pop_get_coin():
    p = H + 'PopGetCoin'
    pp = p + '/Panel/'
    return obj('PopGetCoin', [rect(stretch=(0, 0, 0, 0)), menu_anim(p),
                              {'type': 'PopGetCoin', 'uiSound': '#HomeInterface',
                               'imgAvatarRewardCoin': '#' + pp + 'Box/Avatar', 'imgRewardCoin': '#' + pp + 'Box/FlyCoin',
                               'imgCoin': '#' + H + 'BtnCoin/Icon', 'txtRewardCoin': '#' + pp + 'Box/Amount',
                               'clipCoin': 'audio/coin'}], [
        panel([
            obj('Box', [rect((0, 0), (800, 700)), image('sprites/ui/Panel', sliced=True, raycast=True),
                        {'type': 'MenuAnimItemScale', 'hideScale': [0.5, 0.5], 'showScale': [1, 1],
                         'hideTime': 0.2, 'showTime': 0.3}], [
                icon('Avatar', UI + 'Icon_Coin', (0, 90), (300, 300)),
                obj('Amount', [rect((0, -190), (700, 140)), text('+ 0', 100)]),
                icon('FlyCoin', UI + 'Icon_Coin', (0, 90), (90, 90), active=False),
            ]),
        ], color='#2B2D42AA'),
    ])


def btn_coin():
    return rtl(obj('BtnCoin', [rect((-200, -110), (340, 110), anchor=(1, 1)), image('sprites/ui/BarBack', sliced=True),
                               {'type': 'BtnCoin', 'txtCoin': '#' + H + 'BtnCoin/Count'}], [
        rtl(icon('Icon', UI + 'Icon_Coin', (-150, 0), (120, 120))),
        rtl(obj('Count', [rect((30, 0), (240, 90)), text('0', 60)])),
    ]))


def home():
    return {'name': 'Home', 'objects': [
        camera(),
        obj('Localization', [{'type': 'LocalizationManager'}]),
        *BRIDGE,
        sound_manager(),
        story_object('BackgroundControl'),
        canvas('HomeInterface', [
            home_menu(), select_level_menu(), shop_menu(), btn_coin(), setting_menu(), pop_get_skin(),
            pop_get_coin(),
            *challenge_menu(),
            obj('GamePushMenu', prefab='prefabs/ui/GamePushMenu'),
            *shared_popups(),
            *hack_menu(),
        ], extra=[ui_sound()]),
        *debug_console(),
    ]}


# The rewarded-video bridge, kept for the whole run.
BRIDGE = [obj('Bridge', [{'type': 'CC_Interface'}, {'type': 'CC_Ads'}, {'type': 'CC_MoreGame'}])]


def challenge_ref():
    return {'challengeMenu': '#' + H + 'ChallengeMenu'} if challenge_menu() else {}


def challenge_menu():
    """The challenge menu, a template of its own, wired to the home menu's play operations."""
    if not os.path.exists(os.path.join(ROOT, 'assets', 'prefabs', 'ui', 'ChallengeMenu.json')):
        return []
    home = '#' + H + 'HomeMenu'
    return [obj('ChallengeMenu', [{'type': 'ChallengeMenu', 'homeMenu': home, 'shopMenu': '#' + H + 'ShopMenu',
                                   'onPlayHurryUp': [call(home, 'PlayGameHurryUp')],
                                   'onPlayHardest': [call(home, 'PlayGameHardest')],
                                   'onPlayLimit': [call(home, 'PlayGameLimit')]}],
                prefab='prefabs/ui/ChallengeMenu')]


def shared_ref(field, name):
    return {field: '#' + H + name} if os.path.exists(os.path.join(ROOT, 'assets', 'prefabs', 'ui', name + '.json')) else {}


def shared_popups():
    """The message popup and loading panel every menu scene shares."""
    found = []
    for name in ('PopupMessage', 'PopLoading', 'CancelToQuit'):
        if os.path.exists(os.path.join(ROOT, 'assets', 'prefabs', 'ui', name + '.json')):
            found.append(obj(name, prefab='prefabs/ui/' + name))
    return found


def developer_panel_made():
    return os.path.exists(os.path.join(ROOT, 'assets', 'prefabs', 'ui', 'HackMenu.json'))


def hack_buttons(p):
    """The gesture's two invisible buttons over the title, and the developer panel's button once unlocked."""
    if not developer_panel_made():
        return []
    code = '#' + p + '/HackCode'
    hidden = {'type': 'Image', 'color': '#FFFFFF00', 'raycastTarget': True}
    return [obj('HackA', [rect((-250, -330), (420, 240), anchor=(0.5, 1)), hidden,
                          {'type': 'Button', 'onClick': [call(code, 'OnClick_HackA')]}]),
            obj('HackB', [rect((250, -330), (420, 240), anchor=(0.5, 1)), hidden,
                          {'type': 'Button', 'onClick': [call(code, 'OnClick_HackB')]}]),
            button('BtnHackPanel', UI + 'RoundButtonBlue', (110, 420), (150, 150), code, 'OnClick_OpenHackPanel',
                   anchor=(0, 0), children=[obj('Caption', [rect((0, 4), (130, 80)), text('DEV', 44)])])]


def hack_code(p):
    if not developer_panel_made():
        return []
    pp = '#' + p + '/Panel/'
    return [obj('HackCode', [{'type': 'HackCode', 'homeMenu': '#' + p, 'hackMenu': '#' + H + 'HackMenu',
                              'btnHackPanel': pp + 'BtnHackPanel', 'clickCount': 5, 'clickTime': 3.0}])]


def hack_menu():
    if not developer_panel_made():
        return []
    return [obj('HackMenu', [{'type': 'HackMenu', 'homeMenu': '#' + H + 'HomeMenu'}], prefab='prefabs/ui/HackMenu')]


def debug_console():
    if not developer_panel_made():
        return []
    return [obj('DebugConsole', prefab='prefabs/ui/DebugConsole')]


def write(scene):
    path = os.path.join(ROOT, 'assets', 'scenes', scene['name'] + '.json')
    with open(path, 'w') as f:
        json.dump(scene, f, indent=1, ensure_ascii=False)
        f.write('\n')


if __name__ == '__main__':
    write(intro())
    write(home())
