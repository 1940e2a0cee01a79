"""Every class of browser cases is a test of its own in ctest: a class left
out of the list would never run. Arguments: the folder of the test files,
then the registered cases as file:Class (test_file.py's Class)."""

import ast
import os
import sys


def classes_with_cases(path):
    """The classes of the file that hold cases of their own or from the classes they mix in."""
    with open(path) as f:
        tree = ast.parse(f.read())
    classes = {node.name: node for node in tree.body if isinstance(node, ast.ClassDef)}

    def has_cases(name):
        node = classes.get(name)
        if node is None:
            return False
        own = any(isinstance(item, ast.FunctionDef) and item.name.startswith("test") for item in node.body)
        return own or any(isinstance(base, ast.Name) and has_cases(base.id) for base in node.bases)

    # A mixin is run through the classes made of it, not by itself.
    return {name for name, node in classes.items()
            if has_cases(name) and any(isinstance(b, ast.Name) and (b.id == "PageCase" or b.id.endswith("Case"))
                                       for b in node.bases)}


def main():
    folder, registered = sys.argv[1], set(sys.argv[2:])
    found = set()
    for name in sorted(os.listdir(folder)):
        if name.startswith("test_") and name.endswith(".py"):
            found |= {f"{name[5:-3]}:{cls}" for cls in classes_with_cases(os.path.join(folder, name))}
    missing, stale = sorted(found - registered), sorted(registered - found)
    for case in missing:
        print(f"{case} is not a ctest entry: add it to VQ_WEB_TESTS", file=sys.stderr)
    for case in stale:
        print(f"{case} is a ctest entry of no class of cases", file=sys.stderr)
    return 1 if missing or stale else 0


if __name__ == "__main__":
    sys.exit(main())
