"""Checks every example of docs/config-server against both schemas, and the game's sample
document against them with its icons allowed to be resource paths."""
import copy
import json
import pathlib
import sys

import jsonschema

root = pathlib.Path(sys.argv[1])
sample_path = pathlib.Path(sys.argv[2])
folder = root / "docs" / "config-server"
schemas = {name: json.loads((folder / name).read_text()) for name in
           ("ad-configuration.schema.json", "cross-promotion.schema.json")}
failures = []
for schema in schemas.values():
    jsonschema.Draft202012Validator.check_schema(schema)


def check(label, document, schema_name):
    validator = jsonschema.Draft202012Validator(schemas[schema_name])
    for error in validator.iter_errors(document):
        failures.append("%s against %s: %s at %s" % (label, schema_name, error.message, list(error.path)))


for example in sorted(folder.glob("*.example.json")):
    document = json.loads(example.read_text())
    for name in schemas:
        check(example.name, document, name)

# The sample's icons are the built-in pictures' resource paths, which no download reaches.
sample = json.loads(sample_path.read_text())
relaxed = copy.deepcopy(schemas["cross-promotion.schema.json"])
del relaxed["$defs"]["game"]["properties"]["icon"]["pattern"]
schemas["relaxed"] = relaxed
check("SampleJson.txt", sample, "ad-configuration.schema.json")
check("SampleJson.txt", sample, "relaxed")

# The checks must be able to fail: a catalogue without items is refused.
broken = json.loads((folder / "cross-promotion.example.json").read_text())
broken["crossPromo"]["crossPromoDetails"] = []
if jsonschema.Draft202012Validator(schemas["cross-promotion.schema.json"]).is_valid(broken):
    failures.append("the catalogue schema accepts an empty crossPromoDetails")

for failure in failures:
    print(failure)
sys.exit(1 if failures else 0)
