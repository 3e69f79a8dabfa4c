"""Reads a DXF file with ezdxf, audits it and prints the model space entities.

Exit status 0 only when the audit finds no error."""
import sys

import ezdxf

doc = ezdxf.readfile(sys.argv[1])
auditor = doc.audit()
for error in auditor.errors:
    print("ERROR", error.code, error.message)
print("ENTITIES", " ".join(e.dxftype() for e in doc.modelspace()))
print("LAYERS", " ".join(sorted(layer.dxf.name for layer in doc.layers)))
sys.exit(1 if auditor.has_errors else 0)
