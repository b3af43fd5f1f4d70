#!/usr/bin/python3
"""A client that sets values no drawing can show (not a number, the
infinities, 1e300) on every number of the 2D elements it places on the
host's plan, and then has the host paint the plan. Which members take a
number comes from the type library's description: every put with a float
or double argument of every element kind (the interfaces built on
IGraphics2DObject) and of the point lists and points they hand out. Each
set is refused with E_INVALIDARG and leaves the value as it was; the host
paints and ends cleanly (under the sanitizers, a float that does not fit
the integer it is turned into ends it with a report).

Run on a bus of its own:
    dbus-run-session -- python3 UndrawableValues_test.py --domalsim <path> --typelib <Domal.typelib>
"""
import math
import os
import re
import sys

import dbus

import PythonClient_test as client
from PythonClient_test import (DISPATCH_PROPERTYGET, E_INVALIDARG, S_OK, HostSession, boolean, long, reference, single,
                               text, value)

ELEMENT_BASE = 'IGraphics2DObject'
NUMBER_TYPES = ('float', 'double')
DISPATCH_PROPERTYPUT = 4
VT_R4 = 4
VT_ARRAY_R4 = 0x2000 | VT_R4
HOSTILE = [('NaN', math.nan), ('infinity', math.inf), ('-infinity', -math.inf), ('1e300', 1e300)]
# Plan scale 100 in the project settings (the byte at offset 36): a label is
# laid out in points on paper only at a scale.
PROJECT_SETTINGS = bytes(36) + bytes([100])
ELEMENT_LAYER = 256
# A view of 40 pixels a plan unit, the plan's origin at (20, 180).
PAINT_VIEW = [200, 200, 40, -40, 20, 180]
PRIMITIVE_TABLE = 'HostPrimitiveCallbacks'
INSERT_SLOT = 0
# What makes each kind draw all it has: a box, a line, a turned shape, a text.
DRAWABLE = {
    'left': 0.5, 'top': 3.0, 'width': 3.0, 'height': 2.0, 'x1': 0.5, 'y1': 0.5, 'x2': 3.5, 'y2': 2.5,
    'Angle': 0.3, 'BorderWidth': 0.5,
}


class Member:
    def __init__(self, kind, dispid, name, parameters, result):
        self.kind, self.dispid, self.name, self.parameters, self.result = kind, dispid, name, parameters, result


def read_interfaces(typelib):
    """The interfaces of the type library's description: base and members by name."""
    interfaces = {}
    current = None
    header = re.compile(r'^interface (\w+) \S+ (\w+) ')
    member = re.compile(r'^\s+\S+\s+(get|put|putref|method)\s+(-?(?:0x[0-9a-fA-F]+|\d+))\s+(\w+)\((.*?)\)\s*(\w*)')
    with open(typelib, encoding='utf-8') as description:
        for line in description:
            if (found := header.match(line)):
                current = {'base': found.group(2), 'members': []}
                interfaces[found.group(1)] = current
            elif line.startswith('#') or not line.strip():
                continue
            elif not line.startswith(' '):
                current = None
            elif current is not None and (found := member.match(line)):
                parameters = [tuple(p.split()[-2:]) for p in found.group(4).split(',') if p.strip()]
                current['members'].append(Member(found.group(1), int(found.group(2), 0), found.group(3), parameters,
                                                 found.group(5)))
    return interfaces


def number_puts(interface):
    """The puts of an interface whose value is a number."""
    return [m for m in interface['members']
            if m.kind == 'put' and len(m.parameters) == 1 and m.parameters[0][0] in NUMBER_TYPES]


def number_methods(interface):
    """The methods of an interface that take numbers only."""
    return [m for m in interface['members']
            if m.kind == 'method' and m.parameters and all(t in NUMBER_TYPES for t, _ in m.parameters)]


class UndrawableValuesTest(HostSession):

    @classmethod
    def setUpClass(cls):
        super().setUpClass()
        cls.interfaces = read_interfaces(client.options.typelib)
        cls.kinds = sorted(name for name, interface in cls.interfaces.items() if interface['base'] == ELEMENT_BASE)

    def setUp(self):
        super().setUp()
        self.host_does({'export': 'dqLinkNotifyNewProject', 'args': [PROJECT_SETTINGS.hex()]})
        story = self.get(self.application, 'IDomal', 'CurrentStory')[1]
        self.elements = self.get(story, 'IStory', 'Graphics2D')[1]

    def invoke(self, obj, dispid, flags, arguments):
        return client.HostAnswer(self.automation.Invoke(obj, dispid, dbus.UInt32(flags),
                                                        dbus.Array(arguments, signature='(qv)'),
                                                        signature='oiua(qv)'))

    def read(self, obj, interface, name):
        getter = [m for m in self.interfaces[interface]['members'] if m.kind == 'get' and m.name == name]
        return self.invoke(obj, getter[0].dispid, DISPATCH_PROPERTYGET, []).result if getter else None

    def new_element(self, kind):
        """An element of the kind on the current story's plan, visible, with a
        size, a turn and a text where it has them."""
        factory = [m for m in self.interfaces['IDomal']['members']
                   if m.kind == 'method' and m.result == kind and m.name.startswith('New')]
        self.assertEqual(len(factory), 1, kind)
        made = self.invoke(self.application, factory[0].dispid, client.DISPATCH_METHOD, [long(ELEMENT_LAYER)]).result
        element = made[1]
        for put in number_puts(self.interfaces[kind]):
            if put.name in DRAWABLE:
                self.assertEqual(self.invoke(element, put.dispid, DISPATCH_PROPERTYPUT,
                                             [single(DRAWABLE[put.name])]).code, S_OK, put.name)
        self.call(element, ELEMENT_BASE, 'visible', [boolean(True)], flags=DISPATCH_PROPERTYPUT)
        if kind == 'ILabel':
            self.call(element, kind, 'Caption', [text('Koupelna\r2. patro')], flags=DISPATCH_PROPERTYPUT)
        if kind == 'IPolygon2D':
            self.call(element, kind, 'Closed', [boolean(True)], flags=DISPATCH_PROPERTYPUT)
            points = self.get(element, kind, 'points')[1]
            for x, y in ((0, 0), (4, 0), (4, 3)):
                self.call(points, 'IPoint2DCollection', 'AddPoint', [single(x), single(y)])
        self.assertTrue(self.call(self.elements, 'IGraphics2DCollection', 'Add', [reference(*made)]).result)
        return element

    def assert_refused_and_kept(self, obj, interface, put, where):
        before = self.read(obj, interface, put.name)
        for name, number in HOSTILE:
            with self.subTest(where=where, member=put.name, value=name):
                answer = self.invoke(obj, put.dispid, DISPATCH_PROPERTYPUT, [single(number)])
                self.assertEqual(answer.code, E_INVALIDARG)
                if before is not None:
                    self.assertEqual(self.read(obj, interface, put.name), before)

    def assert_methods_refuse(self, obj, interface, where):
        for method in number_methods(self.interfaces[interface]):
            for position in range(len(method.parameters)):
                for name, number in HOSTILE:
                    with self.subTest(where=where, member=method.name, argument=position + 1, value=name):
                        arguments = [single(number if i == position else 1.0) for i in range(len(method.parameters))]
                        answer = self.invoke(obj, method.dispid, client.DISPATCH_METHOD, arguments)
                        self.assertEqual(answer.code, E_INVALIDARG)

    def assert_point_list_refuses(self, points, where):
        """A point list an element hands out, and its first point."""
        self.assert_methods_refuse(points, 'IPoint2DCollection', where)
        if self.get(points, 'IPoint2DCollection', 'Count') == 0:
            self.call(points, 'IPoint2DCollection', 'AddPoint', [single(1.0), single(1.0)])
        point = self.call(points, 'IPoint2DCollection', 'Item', [long(1)]).result[1]
        for put in number_puts(self.interfaces['IPoint2D']):
            self.assert_refused_and_kept(point, 'IPoint2D', put, where + ' point')

    def paint(self):
        inserts = [line for line in self.journal_lines()
                   if line.get('table') == PRIMITIVE_TABLE and line.get('slot') == INSERT_SLOT]
        story = inserts[0]['args'][1]
        picture = os.path.join(self.folder.name, 'plan.png')
        self.host_does({'paint': 'png', 'args': [picture] + PAINT_VIEW + [story]})
        self.host_does({'paint': 'export', 'args': [story]})
        self.assertTrue(os.path.getsize(picture) > 0)

    def test_no_number_of_an_element_takes_a_value_the_plan_cannot_draw(self):
        self.assertGreaterEqual(len(self.kinds), 5)
        for kind in self.kinds:
            element = self.new_element(kind)
            for put in number_puts(self.interfaces[kind]) + number_puts(self.interfaces[ELEMENT_BASE]):
                self.assert_refused_and_kept(element, kind, put, kind)
            self.assert_point_list_refuses(self.get(element, ELEMENT_BASE, 'CustomMarks')[1], kind + ' marks')
            if kind == 'IPolygon2D':
                self.assert_point_list_refuses(self.get(element, kind, 'points')[1], kind + ' points')
        # The plan with every element on it, as the host shows and exports it.
        self.paint()

    def test_a_polygon_refuses_a_point_array_the_plan_cannot_draw(self):
        polygon = self.new_element('IPolygon2D')
        for name, number in HOSTILE:
            with self.subTest(value=name):
                corners = dbus.Array([0.0, 0.0, 4.0, 0.0, number, 3.0, 0.0, 3.0], signature='d', variant_level=1)
                bounds = dbus.Array([dbus.Struct((dbus.UInt32(8), dbus.Int32(0)), signature='ui')], signature='(ui)')
                array = value(VT_ARRAY_R4, dbus.Struct((dbus.UInt16(VT_R4), bounds, corners), signature='qa(ui)v',
                                                       variant_level=1))
                self.assertEqual(self.call(polygon, 'IPolygon2D', 'SetPoints', [long(4), array]).code, E_INVALIDARG)
        self.assertEqual(self.get(self.get(polygon, 'IPolygon2D', 'points')[1], 'IPoint2DCollection', 'Count'), 3)
        self.paint()

    def test_a_labels_font_refuses_a_size_the_plan_cannot_draw(self):
        label = self.new_element('ILabel')
        font = self.get(label, 'ILabel', 'Font')[1]
        size_dispid = 2  # IFontDisp.Size, a double in points
        before = self.invoke(font, size_dispid, DISPATCH_PROPERTYGET, []).result
        for name, number in HOSTILE:
            with self.subTest(value=name):
                answer = self.invoke(font, size_dispid, DISPATCH_PROPERTYPUT,
                                     [value(5, dbus.Double(number, variant_level=1))])
                self.assertEqual(answer.code, E_INVALIDARG)
                self.assertEqual(self.invoke(font, size_dispid, DISPATCH_PROPERTYGET, []).result, before)
        self.paint()


if __name__ == '__main__':
    sys.exit(client.main())
