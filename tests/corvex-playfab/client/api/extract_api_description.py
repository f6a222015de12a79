#!/usr/bin/env python3
"""Builds api_description.json, the part of the service's published API description that the client
tests check the client against: the calls the client offers, every data type their requests and
results reach, and the error names and numbers. Entries are kept as published, without their prose.

Usage: extract_api_description.py API_DIR OUTPUT_FILE
"""

import json
import sys
from pathlib import Path

CALLS = {
    "Client": [
        "GetTitlePublicKey",
        "LoginWithApple", "LoginWithCustomID", "LoginWithAndroidDeviceID", "LoginWithIOSDeviceID",
        "LoginWithGameCenter", "LoginWithGoogleAccount", "LoginWithGooglePlayGamesServices", "LoginWithSteam",
        "LinkApple", "LinkCustomID", "LinkAndroidDeviceID", "LinkIOSDeviceID", "LinkGameCenterAccount",
        "LinkGoogleAccount", "LinkGooglePlayGamesServicesAccount", "LinkSteamAccount",
        "UnlinkApple", "UnlinkCustomID", "UnlinkAndroidDeviceID", "UnlinkIOSDeviceID",
        "UnlinkGameCenterAccount", "UnlinkGoogleAccount", "UnlinkGooglePlayGamesServicesAccount",
        "UnlinkSteamAccount",
        "GetAccountInfo", "GetTitleData", "GetPublisherData", "GetTitleNews", "GetTime",
        "GetAdPlacements", "ReportAdActivity", "RewardAdActivity", "WritePlayerEvent", "WriteTitleEvent",
        "GetUserData", "UpdateUserData", "GetCatalogItems",
        "ValidateGooglePlayPurchase", "ValidateAmazonIAPReceipt", "ValidateIOSReceipt",
        "ValidateWindowsStoreReceipt",
    ],
    "Data": [
        "AbortFileUploads", "DeleteFiles", "FinalizeFileUploads", "GetFiles", "InitiateFileUploads",
        "GetObjects", "SetObjects",
    ],
}
CALL_KEYS = ["name", "url", "auth", "method", "request", "result"]
PROSE = {"description", "summary", "requestDetails", "requestExample", "resultExample"}


def strip(entry):
    if isinstance(entry, dict):
        return {key: strip(value) for key, value in entry.items() if key not in PROSE}
    if isinstance(entry, list):
        return [strip(value) for value in entry]
    return entry


def main():
    api_dir, output = Path(sys.argv[1]), Path(sys.argv[2])
    calls, datatypes, errors = [], {}, {}
    for api, names in CALLS.items():
        description = json.loads((api_dir / f"{api}.api.json").read_text())
        types = description["datatypes"]
        by_name = {call["name"]: call for call in description["calls"]}
        pending = []
        for name in names:
            call = by_name[name]
            calls.append({key: call[key] for key in CALL_KEYS})
            pending += [call["request"], call["result"]]
        while pending:
            name = pending.pop()
            if name in datatypes or name not in types:
                continue
            datatypes[name] = strip(types[name])
            pending += [prop["actualtype"] for prop in types[name].get("properties", [])]
        errors.update({name: {"id": error["id"]} for name, error in description["errors"].items()})
    document = {"calls": calls, "datatypes": dict(sorted(datatypes.items())), "errors": errors}
    output.write_text(json.dumps(document, indent=1, sort_keys=False) + "\n")


if __name__ == "__main__":
    main()
