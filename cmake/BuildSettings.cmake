# Values the app is built with. They reach the code through a generated header
# (generated/BuildSettings.hpp) and are never logged or traced.
set(TIDYHOUSE_ACTIVITY_CLASS "org/tidyhouse/app/AppActivity"
    CACHE STRING "JNI class path of the Java activity (slashes between the package parts)")
set(TIDYHOUSE_STORE_URL "https://play.google.com/store/apps/details?id=org.tidyhouse.app"
    CACHE STRING "The app's store page (the main screen's rate button)")
set(TIDYHOUSE_DEVELOPER_URL "https://play.google.com/store/apps/dev?id=0000000000000000000"
    CACHE STRING "The maker's developer page in the store (the main screen's more-apps button)")
set(TIDYHOUSE_PRIVACY_URL "https://tidyhouse.example.org/privacy-policy.html"
    CACHE STRING "The privacy-policy page (the main screen's privacy button)")
set(TIDYHOUSE_BANNER_UNIT "home" CACHE STRING "Ad unit of the bottom banner")
set(TIDYHOUSE_INTERSTITIAL_UNIT "gameover" CACHE STRING "Ad unit of the full-screen ad")
set(TIDYHOUSE_REWARDED_UNIT "rewarded" CACHE STRING "Ad unit that is only cached")
set(TIDYHOUSE_AD_SDK_KEY
    "tidyhouse-placeholder-sdk-key_0123456789abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRST"
    CACHE STRING "Ad-network SDK key handed to the activity (86 letters, digits, '-' or '_')")

string(LENGTH "${TIDYHOUSE_AD_SDK_KEY}" _tidyhouse_key_length)
if(NOT _tidyhouse_key_length EQUAL 86 OR NOT TIDYHOUSE_AD_SDK_KEY MATCHES "^[A-Za-z0-9_-]+$")
  message(FATAL_ERROR "TIDYHOUSE_AD_SDK_KEY must be 86 letters, digits, '-' or '_'")
endif()
if(NOT TIDYHOUSE_ACTIVITY_CLASS MATCHES "^[A-Za-z_][A-Za-z0-9_]*(/[A-Za-z_][A-Za-z0-9_$]*)+$")
  message(FATAL_ERROR "TIDYHOUSE_ACTIVITY_CLASS must be a JNI class path such as a/b/Activity")
endif()
foreach(_tidyhouse_url TIDYHOUSE_STORE_URL TIDYHOUSE_DEVELOPER_URL TIDYHOUSE_PRIVACY_URL)
  if(NOT ${_tidyhouse_url} MATCHES "^https?://[^ \"\\\\]+$")
    message(FATAL_ERROR "${_tidyhouse_url} must be an http(s) address without spaces or quotes")
  endif()
endforeach()
foreach(_tidyhouse_unit TIDYHOUSE_BANNER_UNIT TIDYHOUSE_INTERSTITIAL_UNIT TIDYHOUSE_REWARDED_UNIT)
  if(NOT ${_tidyhouse_unit} MATCHES "^[A-Za-z0-9_]+$")
    message(FATAL_ERROR "${_tidyhouse_unit} must be a plain unit name")
  endif()
endforeach()

configure_file(${PROJECT_SOURCE_DIR}/game/app/BuildSettings.hpp.in
               ${PROJECT_BINARY_DIR}/generated/BuildSettings.hpp @ONLY)
