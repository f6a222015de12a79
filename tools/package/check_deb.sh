#!/usr/bin/env bash
# Checks a Debian package of Tarn: it holds the programs, the assets, the desktop entry and the icon,
# and depends on runtime packages only (never a -dev one). Prints the listing and the dependencies.
#   tools/package/check_deb.sh build/release/tarn_<version>_<arch>.deb
set -euo pipefail
deb=${1:?usage: tools/package/check_deb.sh PACKAGE.deb}

listing=$(dpkg-deb -c "$deb")
echo "$listing"
missing=0
for entry in ./usr/bin/tarn ./usr/bin/tarn-backend ./usr/share/tarn/game.json ./usr/share/tarn/minions.json \
             ./usr/share/tarn/settings/PlayFabCorvexSettings.json ./usr/share/tarn/localization/terms.json \
             ./usr/share/applications/tarn.desktop ./usr/share/icons/hicolor/128x128/apps/tarn.png; do
  if ! grep -q " $entry\$" <<<"$listing"; then
    echo "check_deb: $deb lacks $entry" >&2
    missing=1
  fi
done

depends=$(dpkg-deb -f "$deb" Depends)
echo "Depends: $depends"
if grep -Eq -- '-dev( |,|$)' <<<"$depends"; then
  echo "check_deb: $deb depends on a development package" >&2
  missing=1
fi
exit $missing
