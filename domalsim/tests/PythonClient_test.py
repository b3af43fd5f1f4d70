#!/usr/bin/python3
"""A client of its own, written with python3-dbus, against domalsim on the
session bus: it speaks the automation interface as any client may (calls by
DISPID, values as (VARTYPE, value) pairs, errors as (source, description,
help file, help context)) and serves objects of its own on that interface.

Run on a bus of its own:
    dbus-run-session -- python3 PythonClient_test.py --domalsim <path> --typelib <Domal.typelib>
"""
import argparse
import json
import os
import re
import shutil
import subprocess
import sys
import tempfile
import unittest

import dbus
import dbus.mainloop.glib
import dbus.service
from gi.repository import GLib

AUTOMATION = 'org.quarn.Automation'
# The object that serves the interface is named after it, as the wire format has it.
AUTOMATION_PATH = '/' + AUTOMATION.replace('.', '/')

S_OK = 0
E_INVALIDARG = 0x80070057
DISP_E_EXCEPTION = 0x80020009
DISP_E_MEMBERNOTFOUND = 0x80020003
DISPATCH_METHOD = 1
DISPATCH_PROPERTYGET = 2
VT_EMPTY, VT_I4, VT_R4, VT_BSTR, VT_DISPATCH, VT_BOOL = 0, 3, 4, 8, 9, 11

# What a client may wait for from the host before it counts as gone.
WAIT_GUARD_SECONDS = 60

SPIRAL_STAIR_TOO_LONG = ('Polygonální točité schodiště lze vytvořit pouze z polygonu, '
                         'který má maximálně 30 bodů!')
DORMER_SLOT = 283  # HostModelCallbacks: a new dormer on a roof

# The plan view's window on the stand-in's desktop: left, top, right, bottom.
VIEW_WINDOW = [10, 40, 650, 520]
VIEW_CAPTION = 'Půdorys - Přízemí'
MAIN_WINDOW = 1
DESKTOP_TABLE = 'HostDesktopCallbacks'
ENABLE_WINDOW_SLOT = 0
FOREGROUND_SLOT = 4

FIXTURE = {
    'project': {'currentStory': 200},
    'views': [{'handle': 700, 'type': 2, 'active': 1, 'captionWindow': 71, 'viewWindow': 72, 'story': 200,
               'window': {'rect': VIEW_WINDOW, 'caption': VIEW_CAPTION}}],
    'buildings': [{'handle': 100, 'name': 'Dum', 'stories': [{
        'handle': 200, 'name': 'Prizemi', 'type': 3,
        'roofs': [{'handle': 1160, 'outline': [[0, 0], [500, 0], [500, 400], [0, 400]], 'area': 62.5}]}]}],
}

options = None


def read_dispids(typelib):
    """The DISPIDs of the type library's description, by interface and member name."""
    dispids = {}
    interface = None
    member = re.compile(r'^\s+\S+\s+(?:get|put|putref|method)\s+(-?(?:0x[0-9a-fA-F]+|\d+))\s+(\w+)\(')
    with open(typelib, encoding='utf-8') as description:
        for line in description:
            if line.startswith('interface '):
                interface = line.split()[1]
            elif line.startswith('#') or not line.strip():
                continue
            elif not line.startswith(' '):
                interface = None
            elif interface and (found := member.match(line)):
                dispids[(interface, found.group(2))] = int(found.group(1), 0)
    return dispids


def read_event_interface(typelib, name):
    """The IID of an event interface of the type library's description and
    the DISPIDs of its events by name."""
    iid, dispids, inside = None, {}, False
    event = re.compile(r'^\s+(0x[0-9a-fA-F]+|\d+)\s+(\w+)\(')
    with open(typelib, encoding='utf-8') as description:
        for line in description:
            if line.startswith('dispinterface '):
                inside = line.split()[1] == name
                if inside:
                    iid = line.split()[2]
            elif inside and (found := event.match(line)):
                dispids[found.group(2)] = int(found.group(1), 0)
            elif not line.startswith(' '):
                inside = False
    return iid, dispids


def value(vartype, content):
    return dbus.Struct((dbus.UInt16(vartype), content), signature='qv')


def long(number):
    return value(VT_I4, dbus.Int32(number, variant_level=1))


def single(number):
    return value(VT_R4, dbus.Double(number, variant_level=1))


def text(string):
    return value(VT_BSTR, dbus.String(string, variant_level=1))


def boolean(flag):
    return value(VT_BOOL, dbus.Boolean(flag, variant_level=1))


def reference(owner, path):
    return value(VT_DISPATCH, dbus.Struct((dbus.String(owner), dbus.ObjectPath(path)), signature='so',
                                          variant_level=1))


def as_signed(hresult):
    return hresult - (1 << 32) if hresult & 0x80000000 else hresult


NO_ERROR = dbus.Struct(('', '', '', dbus.UInt32(0)), signature='sssu')


class ClientObjects(dbus.service.Object):
    """This client's side of the automation interface: the point lists it hands
    out, by path, and the releases the host sends for them."""

    def __init__(self, bus, dispids):
        super().__init__(bus, AUTOMATION_PATH)
        self.point_lists = {}
        self.released = []
        self.count = dispids[('IPoint2DCollection', 'Count')]

    @dbus.service.method(AUTOMATION, in_signature='oiua(qv)', out_signature='i(qv)a(u(qv))(sssu)')
    def Invoke(self, path, dispid, flags, arguments):
        points = self.point_lists.get(str(path))
        outputs = dbus.Array([], signature='(u(qv))')
        if points is not None and dispid == self.count and flags & DISPATCH_PROPERTYGET:
            return (S_OK, long(len(points)), outputs, NO_ERROR)
        return (as_signed(DISP_E_MEMBERNOTFOUND), value(VT_EMPTY, dbus.Byte(0, variant_level=1)), outputs, NO_ERROR)

    @dbus.service.method(AUTOMATION, in_signature='ou')
    def Release(self, path, count):
        self.released.append(str(path))


class EventSink(dbus.service.Object):
    """An event sink as a script writer makes one: an object of its own at
    its own path, serving the automation interface there."""

    def __init__(self, bus, path):
        super().__init__(bus, path)
        self.events = []

    @dbus.service.method(AUTOMATION, in_signature='oiua(qv)', out_signature='i(qv)a(u(qv))(sssu)')
    def Invoke(self, path, dispid, flags, arguments):
        self.events.append(int(dispid))
        return (S_OK, value(VT_EMPTY, dbus.Byte(0, variant_level=1)), dbus.Array([], signature='(u(qv))'), NO_ERROR)

    @dbus.service.method(AUTOMATION, in_signature='ou')
    def Release(self, path, count):
        pass


class HostAnswer:
    def __init__(self, answer):
        self.code = int(answer[0]) & 0xffffffff
        self.result = answer[1][1]
        self.source, self.description, self.help_file, self.help_context = (
            str(answer[3][0]), str(answer[3][1]), str(answer[3][2]), int(answer[3][3]))


class HostSession(unittest.TestCase):
    """domalsim with a small fixture and a journal, and this client started at it."""

    @classmethod
    def setUpClass(cls):
        cls.dispids = read_dispids(options.typelib)
        cls.bus = dbus.SessionBus()
        cls.own = ClientObjects(cls.bus, cls.dispids)

    def setUp(self):
        self.folder = tempfile.TemporaryDirectory(prefix='domalsim-client-')
        fixture = os.path.join(self.folder.name, 'house.json')
        with open(fixture, 'w', encoding='utf-8') as file:
            json.dump(FIXTURE, file)
        self.journal = os.path.join(self.folder.name, 'journal.jsonl')
        self.host = subprocess.Popen([options.domalsim, '--fixture', fixture, '--journal', self.journal],
                                     stdin=subprocess.PIPE, stdout=subprocess.PIPE)
        self.assertEqual(self.host.stdout.readline().strip(), b'ready')
        self.automation = dbus.Interface(
            self.bus.get_object('Domal.Application._1', AUTOMATION_PATH, introspect=False), AUTOMATION)
        hresult, self.application = self.automation.CreateObject('Domal.Application.1', signature='s')
        self.assertEqual(hresult, S_OK)
        started = self.call(self.application, 'IDomal', 'StartMe2', [long(0), text(''), boolean(True), long(0)])
        self.assertEqual(started.code, S_OK)

    def tearDown(self):
        self.host.stdin.close()
        self.assertEqual(self.host.wait(WAIT_GUARD_SECONDS), 0)
        self.host.stdout.close()
        self.folder.cleanup()

    def call(self, obj, interface, member, arguments=(), flags=DISPATCH_METHOD):
        answer = self.automation.Invoke(obj, self.dispids[(interface, member)], dbus.UInt32(flags),
                                        dbus.Array(arguments, signature='(qv)'), signature='oiua(qv)')
        return HostAnswer(answer)

    def get(self, obj, interface, member):
        """The object a property gives, as the host's reference to it (owner, path)."""
        answer = self.call(obj, interface, member, flags=DISPATCH_PROPERTYGET)
        self.assertEqual(answer.code, S_OK, member)
        return answer.result

    def new_point_list(self, count):
        points = self.call(self.application, 'IDomal', 'NewPoint2DCollection').result
        for i in range(count):
            self.call(points[1], 'IPoint2DCollection', 'AddPoint', [single(10 * i), single(i % 2)])
        return points

    def journal_lines(self):
        with open(self.journal, encoding='utf-8') as journal:
            return [json.loads(line) for line in journal if line.strip()]

    def host_does(self, action):
        """The host does one thing of its input (a JSON line) to its end."""
        self.host.stdin.write(json.dumps(action).encode('utf-8') + b'\n')
        self.host.stdin.flush()
        self.assertEqual(self.host.stdout.readline().strip(), b'done')

    def wait_for(self, condition):
        """Serves this client's objects until the condition holds or the guard
        runs out; whether it holds."""
        expired = []
        guard = GLib.timeout_add_seconds(WAIT_GUARD_SECONDS, lambda: expired.append(True))
        context = GLib.MainContext.default()
        while not condition() and not expired:
            context.iteration(True)
        if not expired:
            GLib.source_remove(guard)
        return condition()


class PythonClientTest(HostSession):
    """What a client meets of the host, one behaviour a case."""

    def test_a_spiral_stair_refuses_a_polygon_of_more_than_thirty_points_with_its_message(self):
        construction = self.call(self.application, 'IDomal', 'NewPolygonWendelConstruction').result[1]
        accepted = self.new_point_list(30)
        self.assertEqual(self.call(construction, 'IPolygonWendelConstruction', 'SetPolygon',
                                   [reference(*accepted)]).code, S_OK)

        refused = self.call(construction, 'IPolygonWendelConstruction', 'SetPolygon',
                            [reference(*self.new_point_list(45))])
        self.assertEqual(refused.code, DISP_E_EXCEPTION)
        self.assertEqual(refused.description, SPIRAL_STAIR_TOO_LONG)
        self.assertEqual(refused.help_context, 5009)
        self.assertEqual(refused.source, 'Domal.PolygonWendelConstruction')
        # The library's help file, beside the library in the host's folder.
        self.assertEqual(os.path.basename(refused.help_file), 'DmMakro.chm')
        self.assertEqual(os.path.realpath(os.path.dirname(refused.help_file)),
                         os.path.realpath(os.path.dirname(options.domalsim)))
        # The refused polygon changed nothing.
        kept = self.call(construction, 'IPolygonWendelConstruction', 'GetPolygon').result
        self.assertEqual(self.get(kept[1], 'IPoint2DCollection', 'Count'), 30)

    def test_a_dormer_takes_only_the_librarys_point_list_as_its_contour(self):
        story = self.get(self.application, 'IDomal', 'CurrentStory')[1]
        roofs = self.get(story, 'IStory', 'Roofs')[1]
        roof = self.call(roofs, 'IRoofCollection', 'Item', [long(1)]).result[1]
        own_path = '/contour'
        self.own.point_lists[own_path] = [(0, 0), (100, 0), (50, 80)]
        cases = [
            ("the client's own object", (self.bus.get_unique_name(), own_path), E_INVALIDARG, 0),
            ("the library's point list", tuple(self.new_point_list(3)), S_OK, 1),
        ]
        for name, contour, code, dormer_lines in cases:
            with self.subTest(name):
                before = len(self.journal_lines())
                answer = self.call(roof, 'IRoof', 'CreateGaube', [long(1), reference(*contour)])
                self.assertEqual(answer.code, code)
                added = self.journal_lines()[before:]
                self.assertEqual(len([line for line in added if line.get('table') == 'HostModelCallbacks'
                                      and line.get('slot') == DORMER_SLOT]), dormer_lines, added)
        # The host kept nothing of the client's object.
        self.assertTrue(self.wait_for(lambda: own_path in self.own.released))

    def test_a_sink_served_at_its_own_path_hears_the_hosts_events(self):
        iid, events = read_event_interface(options.typelib, '_DomalEvents')
        sink = EventSink(self.bus, '/klient/udalosti')
        try:
            hresult, cookie = self.automation.Advise(
                self.application, iid, dbus.Struct((self.bus.get_unique_name(), dbus.ObjectPath('/klient/udalosti')),
                                                   signature='so'), signature='os(so)')
            self.assertEqual(hresult, S_OK)
            # The host fires while it does the action; this client serves its sink meanwhile.
            self.host.stdin.write(b'{"export":"dqLinkNotifyNewProject","args":["00"]}\n')
            self.host.stdin.flush()
            self.assertTrue(self.wait_for(lambda: sink.events))
            self.assertEqual(self.host.stdout.readline().strip(), b'done')
            self.assertEqual(sink.events, [events['NewCurrentProject']])
            self.assertEqual(self.automation.Unadvise(self.application, iid, dbus.UInt32(cookie),
                                                      signature='osu'), S_OK)
        finally:
            sink.remove_from_connection()

    def test_a_start_with_too_long_arguments_is_an_argument_error_with_a_text(self):
        hresult, unstarted = self.automation.CreateObject('Domal.Application.1', signature='s')
        self.assertEqual(hresult, S_OK)
        refused = self.call(unstarted, 'IDomal', 'StartMe2',
                            [long(0), text('napoveda' * 9000 + '.chm'), boolean(True), long(0)])
        self.assertEqual(refused.code, E_INVALIDARG)
        self.assertTrue(refused.description)
        # A name within the limit starts the client.
        started = self.call(unstarted, 'IDomal', 'StartMe2', [long(0), text('napoveda.chm'), boolean(True), long(0)])
        self.assertEqual(started.code, S_OK)

    def test_closing_the_project_lets_go_of_the_projects_2d_collection(self):
        held = self.get(self.application, 'IDomal', 'Graphics2D')
        self.assertEqual(self.get(self.application, 'IDomal', 'Graphics2D'), held)
        self.host_does({'export': 'dqLinkNotifyCloseProject', 'args': []})
        # The client keeps the closed project's collection it holds; the
        # application object has a new one.
        self.assertNotEqual(self.get(self.application, 'IDomal', 'Graphics2D'), held)
        self.assertEqual(self.get(held[1], 'IGraphics2DCollection', 'Count'), 0)

    def test_a_view_answers_the_figures_of_its_window_on_the_hosts_desktop(self):
        views = self.call(self.application, 'IDomal', 'Views').result[1]
        view = self.call(views, 'IViewCollection', 'Item', [long(1)]).result[1]
        left, top, right, bottom = VIEW_WINDOW
        # The host's right and bottom edges lie outside; the sizes count both ends.
        self.assertEqual([self.get(view, 'IView', member) for member in ('left', 'top', 'width', 'height')],
                         [left, top, right - left + 1, bottom - top + 1])
        self.assertEqual(self.get(view, 'IView', 'Caption'), VIEW_CAPTION)

    def test_a_clients_modal_dialog_disables_the_host_window_until_it_ends(self):
        dialog = 4711
        self.assertTrue(self.call(self.application, 'IDomal', 'StartModalDialog', [long(dialog)]).result)
        self.assertTrue(self.call(self.application, 'IDomal', 'EndModalDialog').result)
        desktop = [(line['slot'], line['args']) for line in self.journal_lines()
                   if line.get('table') == DESKTOP_TABLE]
        enabling = [args for slot, args in desktop if slot == ENABLE_WINDOW_SLOT]
        self.assertEqual(enabling, [[MAIN_WINDOW, 0], [MAIN_WINDOW, 1]])
        # The dialog, which the host does not know, is brought to the front.
        self.assertIn((FOREGROUND_SLOT, [dialog]), desktop)


def main():
    global options
    parser = argparse.ArgumentParser()
    parser.add_argument('--domalsim', required=True)
    parser.add_argument('--typelib', required=True)
    options, rest = parser.parse_known_args()
    # A home and runtime folder of this run's own, as every test process has.
    root = tempfile.mkdtemp(prefix='quarn-test-')
    for name, folder in (('HOME', 'home'), ('XDG_CONFIG_HOME', 'home/.config'),
                         ('XDG_DATA_HOME', 'home/.local/share'), ('XDG_CACHE_HOME', 'home/.cache'),
                         ('XDG_DATA_DIRS', 'share'), ('XDG_RUNTIME_DIR', 'runtime')):
        os.environ[name] = os.path.join(root, folder)
        os.makedirs(os.environ[name], mode=0o700, exist_ok=True)
    dbus.mainloop.glib.DBusGMainLoop(set_as_default=True)
    result = unittest.main(argv=[sys.argv[0]] + rest, exit=False).result
    shutil.rmtree(root, ignore_errors=True)
    return 0 if result.wasSuccessful() else 1


if __name__ == '__main__':
    sys.exit(main())
