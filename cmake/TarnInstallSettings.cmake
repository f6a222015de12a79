# Run at install time (see TarnEnvironment.cmake): writes TARN_SETTINGS_TARGET as a copy of
# TARN_SETTINGS_SOURCE whose "environment" is TARN_SETTINGS_ENVIRONMENT.
file(READ "${TARN_SETTINGS_SOURCE}" settings)
string(JSON settings SET "${settings}" environment "\"${TARN_SETTINGS_ENVIRONMENT}\"")
message(STATUS "Installing: ${TARN_SETTINGS_TARGET} (environment ${TARN_SETTINGS_ENVIRONMENT})")
file(WRITE "${TARN_SETTINGS_TARGET}" "${settings}\n")
