#!/usr/bin/env python3
"""Builds assets/playfab-api/requests.json, the validation table that tarn-backend loads at start.

The service's published API description is large and is not shipped with the game, so this keeps
only what the local backend needs: for each operation it serves, the URL, the kind of credential it
takes and the fields of its request (recursively, with JSON types, collections, enumerations and
whether a field is required), plus the service's error names and numbers.

Usage: generate_api_table.py API_DIR OUTPUT_FILE
"""

import json
import sys
from pathlib import Path

SERVED = {
    "Client": [
        "LoginWithCustomID", "LoginWithAndroidDeviceID", "LoginWithIOSDeviceID",
        "LinkCustomID", "LinkAndroidDeviceID", "LinkIOSDeviceID",
        "UnlinkCustomID", "UnlinkAndroidDeviceID", "UnlinkIOSDeviceID",
        "LoginWithApple", "LoginWithGameCenter", "LoginWithGoogleAccount",
        "LoginWithGooglePlayGamesServices", "LoginWithSteam",
        "LinkApple", "LinkGameCenterAccount", "LinkGoogleAccount",
        "LinkGooglePlayGamesServicesAccount", "LinkSteamAccount",
        "UnlinkApple", "UnlinkGameCenterAccount", "UnlinkGoogleAccount",
        "UnlinkGooglePlayGamesServicesAccount", "UnlinkSteamAccount",
        "GetAccountInfo", "GetTitlePublicKey",
        "GetTitleData", "GetPublisherData", "GetTitleNews",
        "GetUserData", "UpdateUserData",
        "GetAdPlacements", "ReportAdActivity", "RewardAdActivity",
        "WritePlayerEvent", "WriteTitleEvent", "GetTime",
        "GetCatalogItems", "ValidateGooglePlayPurchase", "ValidateAmazonIAPReceipt",
        "ValidateIOSReceipt", "ValidateWindowsStoreReceipt",
    ],
    "Authentication": ["GetEntityToken"],
    "Data": [
        "GetObjects", "SetObjects",
        "InitiateFileUploads", "FinalizeFileUploads", "AbortFileUploads", "DeleteFiles", "GetFiles",
    ],
}

NUMBER_KINDS = {"int16", "int32", "int64", "uint16", "uint32", "uint64", "double", "float", "decimal"}


def enum_values(datatype):
    return [value["name"] if isinstance(value, dict) else value for value in datatype["enumvalues"]]


def describe_field(prop, datatypes):
    field = {"name": prop["name"]}
    actual = prop["actualtype"]
    described = datatypes.get(actual)
    if prop.get("collection"):
        field["collection"] = prop["collection"]
    if described is not None and described.get("isenum"):
        field["type"] = "String"
        field["enum"] = enum_values(described)
    elif described is not None:
        field["type"] = "Object"
        field["class"] = actual
    elif actual == "object":
        field["type"] = "Any"
    elif prop["jsontype"] == "Number":
        if actual not in NUMBER_KINDS:
            raise SystemExit(f"unknown number kind {actual} of {prop['name']}")
        field["type"] = "Number"
        field["number"] = actual
    else:
        field["type"] = prop["jsontype"]
    if not prop.get("optional"):
        field["required"] = True
    return field


def collect_type(name, datatypes, types):
    if name in types:
        return
    fields = [describe_field(prop, datatypes) for prop in datatypes[name].get("properties", [])]
    types[name] = fields
    for field in fields:
        if "class" in field:
            collect_type(field["class"], datatypes, types)


def main():
    if len(sys.argv) != 3:
        raise SystemExit(__doc__)
    api_dir = Path(sys.argv[1])
    output = Path(sys.argv[2])
    operations = []
    types = {}
    errors = {}
    for group, names in SERVED.items():
        description = json.loads((api_dir / f"{group}.api.json").read_text(encoding="utf-8"))
        calls = {call["name"]: call for call in description["calls"]}
        group_types = {}
        for name in names:
            call = calls[name]
            operations.append({"name": name, "url": call["url"], "auth": call["auth"],
                               "request": call["request"]})
            collect_type(call["request"], description["datatypes"], group_types)
        for type_name, fields in group_types.items():
            if type_name in types and types[type_name] != fields:
                raise SystemExit(f"type {type_name} differs between API groups")
            types[type_name] = fields
        for error_name, error in description["errors"].items():
            errors[error_name] = error["id"]
    table = {
        "operations": operations,
        "types": dict(sorted(types.items())),
        "errors": dict(sorted(errors.items(), key=lambda item: item[1])),
    }
    output.parent.mkdir(parents=True, exist_ok=True)
    output.write_text(json.dumps(table, indent=1, ensure_ascii=False) + "\n", encoding="utf-8")


if __name__ == "__main__":
    main()
