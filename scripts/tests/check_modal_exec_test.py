#!/usr/bin/env python3
"""scripts/check-modal-exec on a small source tree: each way of starting a
dialog's modal loop outside ExecActive is found, the loops that are no
dialog's are not, and the tree as it is passes."""
import pathlib
import subprocess
import sys
import tempfile
import unittest

ROOT = pathlib.Path(__file__).resolve().parents[2]
CHECK = ROOT / "scripts" / "check-modal-exec"

# (name, source, whether the check flags it)
CASES = [
    ("DialogExecOnAVariable", "void f() { QFileDialog dialog; dialog.exec(); }", True),
    ("DialogExecThroughAPointer", "void f(QDialog* d) { d->exec(); }", True),
    ("DialogExecSpacedOverLines", "void f(QMessageBox& box) { box\n  .exec ( ); }", True),
    ("OwnExecInAMember", "int CFoo::execModal() { return exec(); }", True),
    ("QualifiedBaseExec", "int CFoo::execModal() { return QDialog::exec(); }", True),
    ("ExecOnACallsResult", "void f() { Dialog().exec(); }", True),
    ("WindowModalOpen", "void f(QDialog& d) { d.open(); }", True),
    ("MemberFunctionPointer", "void f() { QTimer::singleShot(0, d, &QDialog::exec); }", True),
    ("SlotByName", "void f() { connect(a, SIGNAL(x()), d, SLOT(exec())); }", True),
    ("InvokedByName", "void f() { QMetaObject::invokeMethod(d, \"exec\"); }", True),
    ("BoxHelper", "void f() { QMessageBox::warning(nullptr, t, m); }", True),
    ("FileDialogHelper", "QString f() { return QFileDialog::getOpenFileName(); }", True),
    ("ColourHelper", "void f() { QColorDialog :: getColor(c); }", True),
    ("InputHelper", "void f() { QInputDialog::getText(p, t, l); }", True),
    ("EventLoop", "void f() { QEventLoop loop; loop.exec(); }", False),
    ("QueryWithoutText", "void f(QSqlQuery& query) { query.exec(); }", False),
    ("QueryWithText", "void f(QSqlQuery q) { q.exec(QStringLiteral(\"BEGIN\")); }", False),
    ("Database", "void f(QSqlDatabase connection) { connection.open(); }", False),
    ("TemporaryFile", "void f() { QTemporaryFile temporary; temporary.open(); }", False),
    ("ApplicationLoop", "int main() { QApplication app(c, v); return QApplication::exec(); }", False),
    ("MenuAtAPoint", "void f(QMenu& popup) { popup.exec(at); }", False),
    ("Drag", "void f(QDrag* drag) { drag->exec(Qt::CopyAction); }", False),
    ("DeclarationsAndDefinitions", "class A { int exec() override; bool open(); };\nint A::exec() { return 0; }", False),
    ("InAComment", "// dialog.exec() was run here once\n/* box.exec(); */ void f() {}", False),
    ("FileOpenWithAMode", "void f(QFile& file) { file.open(QIODevice::ReadOnly); }", False),
]


def run_check(root):
    return subprocess.run([sys.executable, str(CHECK), str(root)], capture_output=True, text=True)


class CheckModalExecTest(unittest.TestCase):
    def test_each_case(self):
        for name, source, flagged in CASES:
            with self.subTest(name), tempfile.TemporaryDirectory() as folder:
                path = pathlib.Path(folder) / "quarn" / "dialogs" / "Case.cpp"
                path.parent.mkdir(parents=True)
                path.write_text(source + "\n", encoding="utf-8")
                result = run_check(folder)
                self.assertEqual(result.returncode != 0, flagged, result.stdout + result.stderr)
                if flagged:
                    self.assertIn("quarn/dialogs/Case.cpp:", result.stdout)

    def test_tests_and_the_one_path_are_not_read(self):
        with tempfile.TemporaryDirectory() as folder:
            for relative in ("quarn/app/tests/box_test.cpp", "platform/widgets/ui/ActiveModal.cpp"):
                path = pathlib.Path(folder) / relative
                path.parent.mkdir(parents=True)
                path.write_text("int f(QDialog& d) { return d.exec(); }\n", encoding="utf-8")
            self.assertEqual(run_check(folder).returncode, 0)

    def test_the_tree_passes(self):
        result = run_check(ROOT)
        self.assertEqual(result.returncode, 0, result.stdout)


if __name__ == "__main__":
    unittest.main()
