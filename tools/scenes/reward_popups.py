#!/usr/bin/env python3
"""Writes the reward popups of the level interface and wires them in.

Writes assets/prefabs/ui/{PopGivesGift,PopJoinYourCrew,PopUnlockChallenge,PopUnlockSkin,PopRate,PopGetCoin,
PopGetSkin}.json, adds the skin unlock bar and the confetti to PopComplete.json and places the popups in
LevelInterface.json.
Run it again after changing a layout:  python3 tools/scenes/reward_popups.py
"""
import json
import os
import sys

sys.path.insert(0, os.path.dirname(__file__))
from front_end import OUTLINE, call, icon, image, localized, obj, rect, text, ui_sound  # noqa: E402

ROOT = os.path.join(os.path.dirname(__file__), '..', '..')
PREFABS = os.path.join(ROOT, 'assets', 'prefabs', 'ui')
UI = 'sprites/ui/'
FRONT = 'sprites/ui/front/'
GREY = '#5C677D'


def message(name, key, pos, size, font=50, color=OUTLINE):
    """A wrapped message in the card's ink colour."""
    t = text(key, font, color, outline=False, bold=False, minimum=24)
    t['wrap'] = True
    return obj(name, [rect(pos, size), t, localized(key, upper=False)])


def number(value, size, color='#FFFFFF'):
    """Amounts and percentages read left to right in every language ("+300", not "300+")."""
    return dict(text(value, size, color), language='en')


def title(name, key, pos, size=(800, 120), font=84):
    return obj(name, [rect(pos, size), text(key, font), localized(key)])


def video_button(name, path, method, pos, key, size=(600, 160)):
    """A green button with the video mark: the reward comes after a video."""
    return obj(name, [rect(pos, size), image(UI + 'ButtonGreen', sliced=True, raycast=True),
                      {'type': 'Button', 'onClick': [call('#' + path.split('/')[0], method)]}], [
        icon('Video', FRONT + 'Icon_Video', (-size[0] / 2 + 80, 4), (100, 100)),
        obj('Label', [rect((50, 4), (size[0] - 190, size[1] - 40)), text(key, 60), localized(key)]),
    ])


def plain_button(name, root, method, pos, key, size=(460, 110), sprite=None, font=48, color=GREY, outline=False):
    comps = [rect(pos, size), image(sprite, sliced=True, raycast=True) if sprite else image(color='#FFFFFF00', raycast=True),
             {'type': 'Button', 'onClick': [call('#' + root, method)]}]
    if not sprite:
        # Only the words show; a tint would light up the see-through hit area.
        comps[-1]['transition'] = 'None'
    return obj(name, comps, [
        obj('Label', [rect(stretch=(10, 6, 10, 6)), text(key, font, color, outline=outline), localized(key)])])


def confetti(pos):
    """Paper confetti drawn on the canvas, fired by its popup; pos is where the burst leaves from."""
    return obj('Confetti', [rect(pos, (10, 10))], prefab='prefabs/ui/ConfettiPaper')


def popup(name, component, card, card_size, card_pos=(0, 0), extra=(), dim='#2B2D42B8'):
    """A popup: a dimmed screen switched on while shown, and a card that scales in."""
    comps = [rect(stretch=(0, 0, 0, 0)),
             {'type': 'MenuAnim', 'items': ['#' + name + '/Panel', '#' + name + '/Panel/Card']},
             dict({'type': name, 'uiSound': '#' + name}, **component), ui_sound()]
    return obj(name, comps, [
        obj('Panel', [rect(stretch=(0, 0, 0, 0)), image(color=dim, raycast=True),
                      {'type': 'MenuAnimItemActive', 'hideDelayTime': 0.25, 'showDelayTime': 0.0},
                      {'type': 'MenuAnimItemFade', 'hideAlpha': 0, 'showAlpha': 1, 'hideTime': 0.2, 'showTime': 0.2}], [
            obj('Card', [rect(card_pos, card_size), image(UI + 'Panel', sliced=True, raycast=True),
                         {'type': 'MenuAnimItemScale', 'hideScale': [0.6, 0.6], 'showScale': [1, 1],
                          'hideTime': 0.2, 'showTime': 0.25}], card),
        ], active=False),
        *extra,
    ])


def ribbon(key):
    """The card's title on a coloured band across its top."""
    return obj('Ribbon', [rect((0, -10), (780, 150), anchor=(0.5, 1), pivot=(0.5, 0.5)),
                          image(UI + 'ButtonRed', sliced=True)], [
        obj('Title', [rect(stretch=(30, 10, 30, 16)), text(key, 72), localized(key)])])


# ----------------------------------------------------------------------------------------------------------
def gives_gift():
    n = 'PopGivesGift'
    c = n + '/Panel/Card'
    card = [
        ribbon('GivesGiftTitle'),
        icon('Gift', UI + 'Gift', (0, 210), (400, 400)),
        icon('Coins', UI + 'Coin', (180, 70), (150, 150)),
        message('Message', 'GivesGiftMessage', (0, -110), (780, 170), 54),
        video_button('Give', c, 'OnClick_Give', (0, -290), 'GetItNow'),
        plain_button('No', n, 'OnClick_No', (0, -450), 'NoThank'),
    ]
    return popup(n, {'btnGive': '#' + c + '/Give', 'btnNo': '#' + c + '/No', 'spriteCoinAvatar': UI + 'Coin',
                     'minRewardCoin': 15, 'maxRewardCoin': 25}, card, (900, 1160))


def unlock_challenge():
    n = 'PopUnlockChallenge'
    c = n + '/Panel/Card'
    card = [
        ribbon('NewChallenge'),
        icon('Trophy', FRONT + 'Icon_Trophy', (0, 170), (300, 300)),
        obj('Name', [rect((0, -40), (800, 130)), text('TIME LIMIT', 96, '#FFD166')]),
        message('Message', 'UnlockChallengeMessage', (0, -190), (780, 150), 52),
        plain_button('OK', n, 'OnClick_OK', (0, -360), 'Ok', (480, 150), UI + 'ButtonGreen', 64, '#FFFFFF', True),
    ]
    return popup(n, {'txtChallengeName': '#' + c + '/Name'}, card, (900, 1040))


def unlock_skin():
    n = 'PopUnlockSkin'
    c = n + '/Panel/Card'
    bar = c + '/Bar'
    card = [
        ribbon('UnlockSkinTitle'),
        obj('SkinName', [rect((0, 440), (800, 110)), text('', 72, '#FFD166')]),
        obj('Platform', [rect((0, 200), (800, 300)), image(color='#BDE0FE')], [
            obj('Ground', [rect((0, 30), (800, 60), anchor=(0.5, 0)), image(color='#06D6A0')]),
        ]),
        obj('Bar', [rect((0, -20), (720, 70)), image(UI + 'BarBack', sliced=True)], [
            obj('Current', [rect(stretch=(8, 8, 8, 8)), image(UI + 'BarFill', filled=True)]),
            obj('New', [rect(stretch=(8, 8, 8, 8)), image(UI + 'BarFill', color='#FFD166', filled=True)]),
            obj('Percent', [rect(stretch=(0, 0, 0, 0)), number('0%', 48)]),
        ]),
        obj('Coin', [rect((0, -20), (300, 70)), text('', 48)], active=False),
        message('Message', 'UnlockSkinMessage', (0, -160), (780, 150), 52),
        video_button('OK', c, 'OnClick_OK', (0, -340), 'GetItNow'),
        plain_button('NO', n, 'OnClick_NO', (0, -500), 'LoseIt'),
    ]
    return popup(n, {'framePlatform': '#' + c + '/Platform', 'imgUnlockProccessCurrent': '#' + bar + '/Current',
                     'imgUnlockProccessNew': '#' + bar + '/New', 'btnOK': '#' + c + '/OK', 'btnNO': '#' + c + '/NO',
                     'txtSkinName': '#' + c + '/SkinName', 'txtProccess': '#' + bar + '/Percent',
                     'txtCoin': '#' + c + '/Coin'}, card, (920, 1260))


def join_your_crew():
    n = 'PopJoinYourCrew'
    c = n + '/Panel/Card'
    card = [
        ribbon('RescueTheCrew'),
        message('Message', 'JoinYourCrewMessage', (0, 150), (780, 220), 54),
        obj('Reward', [rect((0, -30), (460, 120)), image(UI + 'BarBack', sliced=True)], [
            icon('Coin', UI + 'Coin', (70, 0), (110, 110), anchor=(0, 0.5)),
            obj('Amount', [rect((40, 0), (300, 100)), number('+300', 72, '#FFD166')]),
        ]),
        video_button('Accept', c, 'OnClick_Accept', (0, -200), 'Accept'),
        plain_button('No', n, 'OnClick_NO', (0, -350), 'NoThank'),
    ]
    plane = obj('Plane', [rect((-1300, 330), (720, 320), pivot=(0.5, 0)),
                          {'type': 'SkeletonGraphic', 'skeletonData': 'anim/Plane', 'animation': 'fly', 'loop': True,
                           'pixelsPerUnit': 170},
                          {'type': 'PlanesUIControl', 'animFly': 'fly', 'animCharAppeared': 'char_appeared',
                           'animCharTallk': 'char_talk', 'inPos': [-1300, 330], 'helloPos': [0, 230],
                           'outPos': [1400, 480], 'inTime': 1.2, 'outTime': 1.0, 'inTimeDelay': 0.3,
                           'outTimeDelay': 0.0}], active=False)
    return popup(n, {'planesUIControl': '#' + n + '/Plane', 'btnAccept': '#' + c + '/Accept', 'btnNo': '#' + c + '/No',
                     'txtRewardCoin': '#' + c + '/Reward/Amount', 'clipMove': 'audio/plane_loop',
                     'clipCouldYouPlease': 'audio/please', 'spriteCoinAvatar': UI + 'Coin', 'value': 300},
                 card, (900, 880), card_pos=(0, -260), extra=[plane])


def rate():
    n = 'PopRate'
    c = n + '/Panel/Card'
    stars = []
    for i in range(5):
        stars.append(obj('Star' + str(i + 1), [rect(((i - 2) * 160, 40), (150, 142)), image(UI + 'Star', raycast=True),
                                               {'type': 'Button', 'transition': 'None',
                                                'onClick': [call('#' + n, 'OnClick_Star' + str(i + 1))]}]))
    hand = obj('HandAnchor', [rect((320, 40), (10, 10))], [
        obj('Ripple', [rect((0, 0), (70, 70)), image(UI + 'Ring', color='#FFFFFFCC')], active=False),
        obj('Hand', [rect((0, -100), (150, 195), pivot=(0.42, 0.94)), image(UI + 'Hand', preserve=True)],
            active=False),
    ])
    thanks = obj('Thanks', [rect(stretch=(0, 0, 0, 0)), image(UI + 'Panel', sliced=True, raycast=True)], [
        confetti((0, 40)),
        obj('Heart', [rect((0, 40), (420, 380)), image(UI + 'Heart', preserve=True)]),
    ], active=False)
    card = [
        ribbon('RateTitle'),
        message('Message1', 'RateMessage1', (0, 290), (800, 100), 60),
        message('Message2', 'RateMessage2', (0, 190), (800, 100), 48, GREY),
        *stars,
        hand,
        plain_button('No', n, 'OnClick_No', (0, -230), 'NoThank'),
        thanks,
    ]
    return popup(n, {'tutorial': '#' + c, 'panelThanks': '#' + c + '/Thanks', 'imgThanks': '#' + c + '/Thanks/Heart',
                     'effectFirework_Paper': '#' + c + '/Thanks/Confetti',
                     'imgStars': ['#' + c + '/Star' + str(i + 1) for i in range(5)], 'spriteActive': UI + 'Star',
                     'spriteDeactive': UI + 'StarOff'}, card, (940, 820), card_pos=(0, 40))


def with_rate_tutorial(pop):
    """The hand lives on the card: its anchor is the fifth star."""
    card = pop['children'][0]['children'][0]
    path = 'PopRate/Panel/Card/HandAnchor'
    card['components'].append({'type': 'PopRateTutorial', 'rectHand': '#' + path + '/Hand',
                               'imgHandClick': '#' + path + '/Ripple'})
    return pop


def get_coin():
    n = 'PopGetCoin'
    p = n + '/Panel'
    return obj(n, [rect(stretch=(0, 0, 0, 0)), {'type': 'MenuAnim', 'items': ['#' + p, '#' + p + '/Box']},
                   {'type': 'PopGetCoin', 'uiSound': '#' + n, 'imgAvatarRewardCoin': '#' + p + '/Box/Avatar',
                    'imgRewardCoin': '#' + p + '/Box/FlyCoin', 'imgCoin': '#' + p + '/Wallet/Icon',
                    'txtRewardCoin': '#' + p + '/Box/Amount', 'clipCoin': 'audio/coin'}, ui_sound()], [
        obj('Panel', [rect(stretch=(0, 0, 0, 0)), image(color='#2B2D4266', raycast=True),
                      {'type': 'MenuAnimItemActive', 'hideDelayTime': 0.2, 'showDelayTime': 0.0}], [
            obj('Wallet', [rect((-230, -120), (340, 110), anchor=(1, 1)), image(UI + 'BarBack', sliced=True)], [
                icon('Icon', UI + 'Coin', (-150, 0), (110, 110))]),
            obj('Box', [rect((0, 0), (700, 600)), image(UI + 'Panel', sliced=True),
                        {'type': 'MenuAnimItemScale', 'hideScale': [0.5, 0.5], 'showScale': [1, 1],
                         'hideTime': 0.2, 'showTime': 0.3}], [
                icon('Avatar', UI + 'Coin', (0, 80), (280, 280)),
                obj('Amount', [rect((0, -180), (640, 140)), number('+ 0', 100)]),
                icon('FlyCoin', UI + 'Coin', (0, 80), (90, 90), active=False),
            ]),
        ], active=False),
    ])


def get_skin():
    n = 'PopGetSkin'
    p = n + '/Panel'
    return obj(n, [rect(stretch=(0, 0, 0, 0)), {'type': 'MenuAnim', 'items': ['#' + p, '#' + p + '/Box']},
                   {'type': 'PopGetSkin', 'uiSound': '#' + n, 'panel': '#' + p + '/Box/People',
                    'txtSkinName': '#' + p + '/Box/Name', 'clipHappy': 'audio/cheer'}, ui_sound()], [
        obj('Panel', [rect(stretch=(0, 0, 0, 0)), image(color='#2B2D42AA', raycast=True),
                      {'type': 'MenuAnimItemActive', 'hideDelayTime': 0.2, 'showDelayTime': 0.0}], [
            obj('Box', [rect((0, 0), (960, 900)), image(UI + 'Panel', sliced=True, raycast=True),
                        {'type': 'MenuAnimItemScale', 'hideScale': [0.5, 0.5], 'showScale': [1, 1],
                         'hideTime': 0.2, 'showTime': 0.3}], [
                obj('Name', [rect((0, 330), (860, 130)), text('', 80, '#FFD166')]),
                obj('People', [rect((0, -40), (860, 560))]),
            ]),
        ], active=False),
    ])


# ----------------------------------------------------------------------------------------------------------
def unlock_panel():
    """The skin unlock bar of the complete popup, between the payout and the buttons."""
    me = 'Card/UnlockSkin'
    return obj('UnlockSkin', [rect((0, -462), (860, 116)), image(color='#BDE0FE99'),
                              {'type': 'PanelUnlockSkin', 'txtSkinName': '#' + me + '/Name',
                               'txtProccess': '#' + me + '/Bar/Percent', 'imgProccessCurrent': '#' + me + '/Bar/Current',
                               'imgProccessNew': '#' + me + '/Bar/New', 'humanParent': '#' + me + '/Holder',
                               'value': 0.1}], [
        obj('Holder', [rect((-360, -8), (120, 120)), image(UI + 'RingBack')]),
        obj('Name', [rect((70, 30), (680, 54)), text('', 40, '#2B2D42', outline=False)]),
        obj('Bar', [rect((70, -26), (680, 54)), image(UI + 'BarBack', sliced=True)], [
            obj('New', [rect(stretch=(7, 7, 7, 7)), image(UI + 'BarFill', color='#FFD166', filled=True)]),
            obj('Current', [rect(stretch=(7, 7, 7, 7)), image(UI + 'BarFill', filled=True)]),
            obj('Percent', [rect(stretch=(0, 0, 0, 0)), number('0%', 38)]),
        ]),
    ], active=False)


def patch_complete():
    path = os.path.join(PREFABS, 'PopComplete.json')
    with open(path) as f:
        pop = json.load(f)
    card = next(c for c in pop['children'] if c['name'] == 'Card')
    card['children'] = [c for c in card['children'] if c['name'] != 'UnlockSkin']
    bot = next(i for i, c in enumerate(card['children']) if c['name'] == 'BotPanel')
    card['children'].insert(bot, unlock_panel())
    # The buttons sit a little lower to make room for the bar.
    row = next(c for c in card['children'][bot + 1]['children'] if c['name'] == 'Row')
    row['components'][0]['anchoredPosition'] = [0, -40]
    # Over the card, leaving from the stage where the vehicle lands.
    pop['children'] = [c for c in pop['children'] if c['name'] != 'Confetti']
    at = next(i for i, c in enumerate(pop['children']) if c['name'] == 'Card')
    pop['children'].insert(at + 1, confetti((0, 300)))
    comp = next(c for c in pop['components'] if c['type'] == 'PopComplete')
    comp['panelUnlockSkin'] = '#Card/UnlockSkin'
    comp['firework_Paper'] = '#Confetti'
    write(path, pop)


NEW = ['PopUnlockSkin', 'PopGivesGift', 'PopUnlockChallenge', 'PopJoinYourCrew', 'PopRate', 'PopGetSkin',
       'PopGetCoin']
WIRING = {
    'PopUnlockSkin': {'gameMenu': '#GameMenu', 'popGivesGift': '#PopGivesGift',
                      'popUnlockChallenge': '#PopUnlockChallenge', 'popGetSkin': '#PopGetSkin'},
    'PopGivesGift': {'gameMenu': '#GameMenu', 'popUnlockChallenge': '#PopUnlockChallenge',
                     'popGetCoin': '#PopGetCoin'},
    'PopUnlockChallenge': {'gameMenu': '#GameMenu'},
    'PopJoinYourCrew': {'gameMenu': '#GameMenu', 'popGetCoin': '#PopGetCoin'},
}


def patch_interface():
    path = os.path.join(PREFABS, 'LevelInterface.json')
    with open(path) as f:
        ui = json.load(f)
    children = [c for c in ui['children'] if c.get('name') not in NEW]
    at = next(i for i, c in enumerate(children) if c.get('name') == 'PopComplete')
    complete = children[at]
    complete['components'] = [{'type': 'PopComplete', 'popUnlockSkin': '#PopUnlockSkin',
                               'popGivesGift': '#PopGivesGift', 'popUnlockChallenge': '#PopUnlockChallenge',
                               'popRate': '#PopRate'}]
    placed = []
    for name in NEW:
        node = {'prefab': 'prefabs/ui/' + name, 'name': name}
        if name in WIRING:
            node['components'] = [dict({'type': name}, **WIRING[name])]
        placed.append(node)
    ui['children'] = children[:at + 1] + placed + children[at + 1:]
    menu = next(c for c in ui['children'] if c.get('name') == 'GameMenu')
    comp = next(c for c in menu['components'] if c['type'] == 'GameMenu')
    comp['popJoinYourCrew'] = '#PopJoinYourCrew'
    write(path, ui)


def write(path, node):
    with open(path, 'w') as f:
        json.dump(node, f, indent=1, ensure_ascii=False)
        f.write('\n')


if __name__ == '__main__':
    for pop in (gives_gift(), unlock_challenge(), unlock_skin(), join_your_crew(), with_rate_tutorial(rate()),
                get_coin(), get_skin()):
        write(os.path.join(PREFABS, pop['name'] + '.json'), pop)
    patch_complete()
    patch_interface()
