"""Reads a DXF file with ezdxf, audits it and prints the model space entities.

Exit status 0 only when the audit finds no error and fixes nothing but what it fixes in an R12
file ezdxf writes itself: it deletes the SEQEND of a POLYLINE inside a block definition (an
owner it cannot tell), as many per such POLYLINE as its own control file shows."""
import io
import sys

import ezdxf
from ezdxf.audit import AuditError

SEQEND_FIX = AuditError.INVALID_OWNER_HANDLE


def seqend_fixes(auditor):
    return [f for f in auditor.fixes if f.code == SEQEND_FIX and "SEQEND" in f.message]


def block_polylines(doc):
    count = 0
    for layout in doc.blocks:
        if layout.name.lower() in ("*model_space", "*paper_space", "$model_space", "$paper_space"):
            continue
        count += sum(1 for e in layout if e.dxftype() == "POLYLINE")
    return count


def control_fixes_per_polyline():
    """The SEQEND fixes of one POLYLINE in a block of an R12 file ezdxf writes itself."""
    doc = ezdxf.new("R12")
    doc.blocks.new("CONTROL").add_polyline2d([(0, 0), (1, 1)])
    doc.modelspace().add_blockref("CONTROL", (0, 0))
    text = io.StringIO()
    doc.write(text)
    return len(seqend_fixes(ezdxf.read(io.StringIO(text.getvalue())).audit()))


doc = ezdxf.readfile(sys.argv[1])
auditor = doc.audit()
for error in auditor.errors:
    print("ERROR", error.code, error.message)
allowed = control_fixes_per_polyline() * block_polylines(doc)
seqends = seqend_fixes(auditor)
others = [f for f in auditor.fixes if f not in seqends]
for fix in others:
    print("FIX", fix.code, fix.message)
if len(seqends) > allowed:
    print("FIX %d SEQEND fixes, %d allowed" % (len(seqends), allowed))
print("ENTITIES", " ".join(e.dxftype() for e in doc.modelspace()))
print("LAYERS", " ".join(sorted(layer.dxf.name for layer in doc.layers)))
sys.exit(1 if auditor.has_errors or others or len(seqends) > allowed else 0)
