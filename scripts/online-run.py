#!/usr/bin/env python3
"""Plays a story level in the real game, headless, against a server on loopback, and checks what arrives.

  scripts/online-run.py [--game build/lifeline] [--keep]

Four runs, each on a fresh data folder:
  1. server up:    the player's registration, then the level's events, arrive in the order they happened;
  2. server down:  the server is stopped right after the registration; the game plays the level on, keeps
                   its events, and delivers them in order once the server is back (same run);
  3. restart:      the server stays down until the game has quit; the next run delivers what the first kept;
  4. no settings:  with no server configured nothing is sent at all.
Exit status 0 when all four hold. What each server saw is printed.
"""
import argparse
import http.server
import json
import os
import shutil
import socket
import subprocess
import sys
import tempfile
import threading
import time

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), '..')
LEVEL = 'Game/Normal/Chapter_1/Level_1'
PLAY = os.path.join(ROOT, 'tools', 'playtest', 'plays', LEVEL + '.json')
ACCESS_KEY = '0f8fad5b-d9cb-469f-a165-70867728950e'
API_KEY = 'A1b2C3d4E5f6G7h8I9j0K1l2M3n4O5p6'


class Recorder:
    """A loopback HTTP server that records every request in order; it can be stopped and started again on
    the same port."""

    def __init__(self, port=0, on_request=None):
        self.received = []
        self.lock = threading.Lock()
        self.on_request = on_request
        self.port = port
        self.server = None

    def start(self):
        recorder = self

        class Handler(http.server.BaseHTTPRequestHandler):
            def _answer(self):
                length = int(self.headers.get('Content-Length') or 0)
                if self.headers.get('Transfer-Encoding', '').lower() == 'chunked':
                    body = b''
                    while True:
                        size = int(self.rfile.readline().strip() or b'0', 16)
                        if size == 0:
                            self.rfile.readline()
                            break
                        body += self.rfile.read(size)
                        self.rfile.readline()
                else:
                    body = self.rfile.read(length)
                with recorder.lock:
                    recorder.received.append((self.command, self.path, body.decode('utf-8', 'replace'),
                                              self.headers.get('access-key')))
                answer = b'{"code":"0","msg":"ok"}'
                try:
                    self.send_response(200)
                    self.send_header('Content-Type', 'application/json')
                    self.send_header('Content-Length', str(len(answer)))
                    self.send_header('Connection', 'close')
                    self.end_headers()
                    self.wfile.write(answer)
                except (BrokenPipeError, ConnectionResetError):
                    pass  # the game quit while its request was under way
                if recorder.on_request:
                    recorder.on_request(self.path)

            do_GET = _answer
            do_POST = _answer

            def log_message(self, *args):
                pass

        http.server.ThreadingHTTPServer.allow_reuse_address = True
        self.server = http.server.ThreadingHTTPServer(('127.0.0.1', self.port), Handler)
        self.port = self.server.server_address[1]
        threading.Thread(target=self.server.serve_forever, daemon=True).start()

    def stop(self):
        if self.server:
            self.server.shutdown()
            self.server.server_close()
            self.server = None

    def posts(self, path_prefix):
        with self.lock:
            return [r for r in self.received if r[1].startswith(path_prefix)]

    def play_messages(self):
        """Bodies of the posts to the telemetry address ("/?apikey=...")."""
        return [json.loads(r[2]) for r in self.posts('/?apikey=')]


def environment(port):
    env = dict(os.environ)
    env.update({'LIFELINE_API_SERVER': 'http://127.0.0.1:%d' % port, 'LIFELINE_ACCESS_KEY': ACCESS_KEY,
                'LIFELINE_TELEMETRY_URI': 'http://127.0.0.1:%d/?apikey=%s' % (port, API_KEY),
                'SDL_VIDEODRIVER': 'dummy', 'SDL_AUDIODRIVER': 'dummy'})
    return env


def offline_environment():
    env = {k: v for k, v in os.environ.items() if not k.startswith('LIFELINE_')}
    env.update({'SDL_VIDEODRIVER': 'dummy', 'SDL_AUDIODRIVER': 'dummy'})
    return env


def game_command(game, data_dir, frames):
    return [game, '--headless', '--no-render', '--data-dir', data_dir, '--scene', 'Story', '--script', PLAY,
            '--frames', str(frames)]


def run(game, data_dir, env, frames):
    p = subprocess.run(game_command(game, data_dir, frames), env=env, capture_output=True, text=True, timeout=600)
    return p.returncode, p.stdout + p.stderr


def summary(messages):
    out = []
    for m in messages:
        if 'status' in m:
            out.append('level %s %s (%s s, %s)' % (m['level'], m['status'], m['duration'], m['where']))
        elif 'flowType' in m:
            out.append('coins %s %s %s (level %s)' % (m['flowType'], m['amount'], m['itemType'], m['level']))
        elif 'adWhere' in m:
            out.append('video %s (level %s)' % (m['adWhere'], m['level']))
        else:
            out.append(json.dumps(m))
    return out


def level_won(data_dir):
    """The story's first level as the progress file recorded it."""
    try:
        with open(os.path.join(data_dir, 'GameData.json')) as f:
            text = f.read()
        return '"Star"' in text and ('"Star":3' in text.replace(' ', '') or '"Star":2' in text.replace(' ', '')
                                      or '"Star":1' in text.replace(' ', ''))
    except OSError:
        return False


def expect(ok, what, failures):
    print(('  ok    ' if ok else '  FAIL  ') + what)
    if not ok:
        failures.append(what)


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument('--game', default=os.path.join(ROOT, 'build', 'lifeline'))
    ap.add_argument('--keep', action='store_true', help='keep the data folders')
    args = ap.parse_args()
    work = tempfile.mkdtemp(prefix='lifeline-online-')
    failures = []
    frames = 60 * 40

    # 1. Server up.
    print('1. server up')
    server = Recorder()
    server.start()
    d1 = os.path.join(work, 'up')
    code, log = run(args.game, d1, environment(server.port), frames)
    server.stop()
    msgs = server.play_messages()
    for line in summary(msgs):
        print('    ' + line)
    expect(code == 0, 'the game ran to its last frame (exit %d)' % code, failures)
    expect(len(server.posts('/api/user.jsp')) == 1, 'the player was registered once', failures)
    expect(len(server.posts('/api/remote_config.jsp')) == 1, 'the remote configuration was asked for once', failures)
    expect(all(r[3] == ACCESS_KEY for r in server.posts('/api/')), 'remote API requests carry the access key', failures)
    expect(all(r[3] is None for r in server.posts('/?apikey=')), 'play messages carry no access key', failures)
    kinds = ['level' if 'status' in m else 'coins' if 'flowType' in m else 'video' for m in msgs]
    expect(kinds[:2] == ['level', 'coins'] and msgs[0]['status'] == 'pass' and msgs[1]['itemType'] == 'level_complete',
           'the won level, then its coins: %s' % summary(msgs), failures)
    expect(level_won(d1), 'the progress file records the level won', failures)
    first_run = msgs

    # 2. Server stopped right after the registration, back three seconds later, the game still running.
    print('2. server stopped mid-run, back while the game plays on')
    stopped = threading.Event()

    def stop_after_registration(path):
        if path.startswith('/api/user.jsp') and not stopped.is_set():
            stopped.set()

    server = Recorder(on_request=stop_after_registration)
    server.start()
    port = server.port
    d2 = os.path.join(work, 'down')
    game = subprocess.Popen(game_command(args.game, d2, 60 * 60 * 20), env=environment(port),
                            stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True)
    stopped.wait(30)
    server.stop()
    down_at = time.time()
    time.sleep(3.0)
    while_down = len(server.play_messages())
    server = Recorder(port=port)
    server.start()
    deadline = time.time() + 120
    while time.time() < deadline and len(server.play_messages()) < 2 and game.poll() is None:
        time.sleep(0.1)
    delivered_after = time.time() - down_at
    still_running = game.poll() is None
    game.terminate()
    out = game.communicate(timeout=30)[0]
    server.stop()
    msgs = server.play_messages()
    for line in summary(msgs):
        print('    ' + line)
    refused = out.count('Connection refused') + out.count("Couldn't connect")
    expect(while_down == 0, 'nothing reached the stopped server', failures)
    expect(refused > 0, 'the game met the stopped server (%d refused attempts in its log)' % refused, failures)
    expect(still_running, 'the game was still playing when the events arrived', failures)
    expect(summary(msgs[:2]) == summary(first_run[:2]),
           'the kept events arrived in order, %.1f s after the stop: %s' % (delivered_after, summary(msgs)), failures)
    expect(level_won(d2), 'the level was played on and won while the server was down', failures)

    # 3. The server stays down until the game has quit; the next run delivers.
    print('3. server down for a whole run, up for the next')
    port = socket.socket()
    port.bind(('127.0.0.1', 0))
    free = port.getsockname()[1]
    port.close()
    d3 = os.path.join(work, 'restart')
    code, log = run(args.game, d3, environment(free), frames)
    kept = os.path.join(d3, 'PlayMessages.json')
    waiting = json.load(open(kept)) if os.path.exists(kept) else []
    expect(code == 0, 'the game ran to its end with no server (exit %d)' % code, failures)
    expect(len(waiting) >= 3, '%d posts kept on disk when it quit' % len(waiting), failures)
    expect(all(API_KEY not in json.dumps(w) and ACCESS_KEY not in json.dumps(w) for w in waiting),
           'no key is written to disk', failures)
    server = Recorder(port=free)
    server.start()
    code, log = run(args.game, d3, environment(free), 60 * 20)
    server.stop()
    msgs = server.play_messages()
    for line in summary(msgs):
        print('    ' + line)
    expect(summary(msgs[:2]) == summary(first_run[:2]), 'the next run delivered them first, in order', failures)

    # 4. No settings: nothing is sent.
    print('4. no server configured')
    server = Recorder()
    server.start()
    d4 = os.path.join(work, 'offline')
    env = offline_environment()
    code, log = run(args.game, d4, env, frames)
    server.stop()
    expect(code == 0, 'the game ran to its end (exit %d)' % code, failures)
    expect(not server.received, 'the server saw nothing', failures)
    expect(not os.path.exists(os.path.join(d4, 'PlayMessages.json')), 'nothing was queued', failures)
    expect(level_won(d4), 'the level was won all the same', failures)

    if args.keep:
        print('data folders kept in ' + work)
    else:
        shutil.rmtree(work, ignore_errors=True)
    print('all checks hold' if not failures else '%d checks failed' % len(failures))
    return 0 if not failures else 1


if __name__ == '__main__':
    sys.exit(main())
