# The deployment environment of an installed game. The source tree's settings asset
# (assets/settings/GeneralCorvexSettings.json) names the environment a developer's runs use; the install
# writes its copy of that asset with TARN_INSTALL_ENVIRONMENT instead, so that a player's build (the
# installed tree and the package made from it) names the production environment.
set(TARN_INSTALL_ENVIRONMENT "Production" CACHE STRING
    "Environment named by the installed settings asset: Development, Staging or Production")
set_property(CACHE TARN_INSTALL_ENVIRONMENT PROPERTY STRINGS Development Staging Production)
if(NOT TARN_INSTALL_ENVIRONMENT MATCHES "^(Development|Staging|Production)$")
  message(FATAL_ERROR "TARN_INSTALL_ENVIRONMENT is '${TARN_INSTALL_ENVIRONMENT}'; it must be Development, "
                      "Staging or Production.")
endif()
# Declared right after the rule that copies the assets, so that it overwrites their copy of the asset.
install(CODE "
  set(TARN_SETTINGS_SOURCE \"${PROJECT_SOURCE_DIR}/assets/settings/GeneralCorvexSettings.json\")
  set(TARN_SETTINGS_TARGET
      \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_DATADIR}/tarn/settings/GeneralCorvexSettings.json\")
  set(TARN_SETTINGS_ENVIRONMENT \"${TARN_INSTALL_ENVIRONMENT}\")
  include(\"${CMAKE_CURRENT_LIST_DIR}/TarnInstallSettings.cmake\")
")
