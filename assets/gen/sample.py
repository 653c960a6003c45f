"""The configuration server's sample document ("SampleJson.txt"), made from the built-in data."""
import json
import os

DATA = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "data")


def sample_document():
    with open(os.path.join(DATA, "crosspromo.json")) as fh:
        games = json.load(fh)["games"]

    def network(name, kind, priority):
        return {"adNetworkName": name, "adTypeTag": kind, "priority": priority}

    doc = {
        "crossPromoMode": False,
        "adPlacementPriorities": [
            {"adPlacementTag": "at_launch", "adPriorities": [
                network("ADMOB", "Interstitial", 1), network("CHARTBOOST", "Interstitial", 2),
                network("ADMOB", "Banner", 1), network("HOUSE_AD", "Banner", 2)]},
            {"adPlacementTag": "at_mid", "adPriorities": []},
            {"adPlacementTag": "at_end", "adPriorities": [
                network("CHARTBOOST", "Interstitial", 1), network("ADMOB", "Interstitial", 2)]},
        ],
        "crossPromo": {"crossPromoDetails": [
            {"priority": g["priority"], "gameImpl": {
                "gameImplementationName": g["name"],
                "icon": "CrossPromoX/Icon-%s.png" % g["code"],
                "link": "market://details?id=" + g["packageName"],
                "gameImplementationKey": "",
                "packageName": g["packageName"]}}
            for g in games]},
    }
    return json.dumps(doc, indent=2) + "\n"
