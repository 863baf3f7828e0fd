#!/usr/bin/env python3
"""Writes the cross-promotion popup template (assets/prefabs/ui/GamePushMenu.json).

It uses the front end's helpers, so it looks like the other popups:  python3 tools/scenes/game_push.py
"""
import json
import os

from front_end import ROOT, UI, button, icon, image, label, obj, panel, rect, text, ui_sound


def game_push_menu():
    pp = 'Panel/Box/'
    return obj('GamePushMenu', [rect(stretch=(0, 0, 0, 0)), {'type': 'MenuAnim', 'items': ['#Panel'], 'unScaleTime': True},
                                ui_sound(),
                                {'type': 'GamePushMenu', 'uiSound': '#GamePushMenu', 'imgGameIcon': '#' + pp + 'Icon',
                                 'txtGameName': '#' + pp + 'Name', 'txtGameCoin': '#' + pp + 'Reward/Amount',
                                 'timeOut': 10, 'levelIsShow': 5}], [
        panel([
            obj('Box', [rect((0, 0), (860, 1080)), image('sprites/ui/Panel', sliced=True, raycast=True),
                        {'type': 'MenuAnimItemScale', 'hideScale': [0.6, 0.6], 'showScale': [1, 1],
                         'hideTime': 0.2, 'showTime': 0.25}], [
                label('Title', 'DownloadNowAndClaim', (-20, 420), (640, 110), 56, '#2B2D42', outline=False),
                obj('Name', [rect((0, 310), (760, 120)), text('', 76)]),
                obj('Icon', [rect((0, 40), (380, 380)), image(preserve=True)]),
                obj('Reward', [rect((0, -230), (500, 130))], [
                    icon('Coin', UI + 'Icon_Coin', (-110, 0), (120, 120)),
                    obj('Amount', [rect((90, 0), (260, 120)), text('+0', 80, align='MiddleLeft')]),
                ]),
                button('Download', 'sprites/ui/ButtonGreen', (0, -400), (560, 150), '#GamePushMenu', 'OnClick_Download',
                       sliced=True, children=[label('Label', 'DownloadNow', (0, 4), (500, 120), 64)]),
                button('Close', UI + 'RoundButton', (390, 510), (150, 150), '#GamePushMenu', 'OnClick_No',
                       children=[icon('Icon', UI + 'Icon_Close', (0, 5), (90, 90))]),
            ]),
        ], color='#2B2D42AA'),
    ])


if __name__ == '__main__':
    path = os.path.join(ROOT, 'assets', 'prefabs', 'ui', 'GamePushMenu.json')
    with open(path, 'w') as f:
        json.dump(game_push_menu(), f, indent=1, ensure_ascii=False)
        f.write('\n')
