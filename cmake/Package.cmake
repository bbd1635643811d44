# The Debian package: cpack -G DEB (./run.sh --package) makes numbrix3_<version>_amd64.deb of
# the installed tree under /usr. Library dependencies come from dpkg-shlibdeps; what the
# program needs but does not link (its fonts, Qt's own translations) is named here.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME numbrix3)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "The numbrix3 developers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Talking tape calculator with a Chinese lunar calendar")
set(CPACK_PACKAGE_DESCRIPTION "numbrix3 evaluates whole arithmetic expressions, keeps the results on a
tape with subtotals and a grand total, and reads keys and results aloud in
Mandarin. It also converts units, writes amounts as Chinese capital numerals
and English cheque words, solves linear equations, does financial
calculations and shows the lunar calendar. The command-line program nbx3
runs the same calculations in scripts.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "The numbrix3 developers <numbrix3@example.org>")
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Our own libraries live in the package's private folder; shlibdeps must not look for a package of them.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS_PRIVATE_DIRS ${CMAKE_RUNTIME_OUTPUT_DIRECTORY})
# Each font the font map can do without is one of its alternatives: the Chinese sans, the Song
# face (whose first choice falls back on the Ming face), the Latin sans.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-wqy-microhei | fonts-noto-cjk | fonts-arphic-uming, \
fonts-arphic-gbsn00lp | fonts-arphic-uming, fonts-liberation2 | fonts-liberation, qt6-translations-l10n")
# Sound is optional: without a server the program runs silently. Qt's Wayland platform serves a
# Wayland session that has no X server at hand (with one, the program runs on X).
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "pulseaudio | pipewire-pulse, qt6-wayland")
include(CPack)
