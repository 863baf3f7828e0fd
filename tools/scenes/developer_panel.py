#!/usr/bin/env python3
"""Writes the developer panel and the debug console templates (assets/prefabs/ui/HackMenu.json,
DebugConsole.json). The home scene (front_end.py) places both. Run it again after changing the layout:
python3 tools/scenes/developer_panel.py
"""
import json
import os

from front_end import ROOT, OUTLINE, obj, rect, image, text, call

FIELD_TEXT = '#2B2D42'


def field(name, label_text, y, path, limit=6):
    """A label on the left and a whole-number field on the right."""
    f = path + name + '/Field'
    return obj(name, [rect((0, y), (760, 110))], [
        obj('Label', [rect((-200, 0), (360, 100)), text(label_text, 48, align='MiddleLeft')]),
        obj('Field', [rect((200, 0), (340, 100)), image('sprites/ui/Field', sliced=True, raycast=True),
                      {'type': 'InputField', 'contentType': 'IntegerNumber', 'characterLimit': limit,
                       'textComponent': '#' + f + '/Text', 'caretColor': FIELD_TEXT}], [
            obj('Text', [rect(stretch=(30, 0, 30, 0)),
                         text('', 48, FIELD_TEXT, align='MiddleCenter', outline=False)]),
        ]),
    ])


def push(name, sprite, pos, size, caption, method, path):
    return obj(name, [rect(pos, size), image(sprite, sliced=True, raycast=True),
                      {'type': 'Button', 'onClick': [call('#HackMenu', method)]}], [
        obj('Caption', [rect(stretch=(20, 0, 20, 0)), text(caption, 52)]),
    ])


def hack_menu():
    p = 'Panel/Box/'
    return obj('HackMenu', [
        rect(stretch=(0, 0, 0, 0)),
        {'type': 'MenuAnim', 'items': ['#Panel'], 'unScaleTime': True},
        {'type': 'HackMenu', 'uiSound': '#HackMenu', 'inputCoin': '#' + p + 'Coin/Field',
         'inputNormal': '#' + p + 'Normal/Field', 'inputTimeLimit': '#' + p + 'TimeLimit/Field',
         'inputTheHell': '#' + p + 'TheHell/Field', 'inputRopeLimit': '#' + p + 'RopeLimit/Field',
         'txtBtnDebugLog': '#' + p + 'DebugLog/Toggle/Caption'},
        {'type': 'UiSound', 'button': 'audio/click'},
    ], [
        obj('Panel', [rect(stretch=(0, 0, 0, 0)), image(color='#2B2D42B0', raycast=True),
                      {'type': 'MenuAnimItemActive', 'hideDelayTime': 0.2, 'showDelayTime': 0.0},
                      {'type': 'MenuAnimItemFade', 'hideAlpha': 0, 'showAlpha': 1, 'hideTime': 0.2, 'showTime': 0.2}],
            [obj('Box', [rect((0, 0), (900, 1280)), image('sprites/ui/Panel', sliced=True, raycast=True)], [
                obj('Title', [rect((0, 540), (800, 120)), text('DEVELOPER', 80)]),
                field('Coin', 'Coins', 380, p, limit=9),
                field('Normal', 'Story level', 250, p),
                field('TimeLimit', 'TIME LIMIT', 120, p),
                field('TheHell', 'THE HELL', -10, p),
                field('RopeLimit', 'ROPE LIMIT', -140, p),
                obj('DebugLog', [rect((0, -270), (760, 110))], [
                    obj('Label', [rect((-200, 0), (360, 100)), text('Debug log', 48, align='MiddleLeft')]),
                    push('Toggle', 'sprites/ui/Button', (200, 0), (340, 100), 'False', 'OnClick_DebugLog', p),
                ]),
                push('Apply', 'sprites/ui/ButtonGreen', (190, -470), (360, 130), 'APPLY', 'OnClick_Apply', p),
                push('Close', 'sprites/ui/ButtonRed', (-190, -470), (360, 130), 'CLOSE', 'OnClick_Close', p),
            ])], active=False),
    ])


def debug_console():
    """Over every scene: a dark strip in the upper part of the screen with the newest log lines."""
    return obj('DebugConsole', [
        rect(),
        {'type': 'Canvas', 'renderMode': 'ScreenSpaceOverlay', 'sortingOrder': 1000},
        {'type': 'CanvasScaler', 'referenceResolution': [1080, 1920], 'matchWidthOrHeight': 0},
        # As the other canvases: by the width on phones, by the height on tablets.
        {'type': 'FixResolutionCanvas', 'factors': [
            {'name': '9:19.5', 'screenRatio': 0.4615, 'match': 0},
            {'name': '9:16', 'screenRatio': 0.5625, 'match': 0},
            {'name': '3:4', 'screenRatio': 0.75, 'match': 1}]},
        {'type': 'DebugConsole', 'panel': '#Panel', 'txtLog': '#Panel/Log', 'lineCount': 20},
    ], [
        obj('Panel', [rect((0, -140), (0, 640), anchor=(0.5, 1), pivot=(0.5, 1)), image(color='#000000B4'),
                      {'type': 'RectMask2D'}], [
            obj('Log', [rect(stretch=(16, 10, 16, 10)),
                        {'type': 'Text', 'text': '', 'fontSize': 26, 'color': '#E8F0F2', 'alignment': 'LowerLeft',
                         'bold': False, 'raycastTarget': False, 'wrap': True,
                         # Log lines are English and read left to right in every interface language.
                         'language': 'en'}]),
        ], active=False),
    ])


def fix_stretch(o):
    # The console strip spans the width: anchors at both sides of the top edge.
    o['children'][0]['components'][0].update({'anchorMin': [0, 1], 'anchorMax': [1, 1]})
    return o


def write(o):
    path = os.path.join(ROOT, 'assets', 'prefabs', 'ui', o['name'] + '.json')
    with open(path, 'w') as f:
        json.dump(o, f, indent=1, ensure_ascii=False)
        f.write('\n')


if __name__ == '__main__':
    write(hack_menu())
    write(fix_stretch(debug_console()))
