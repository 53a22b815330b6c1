# Deployment settings: the hosts of the four addresses of the text table, the DHT routers, and how
# long a torrent-file fetch may stall or last and how large its body may be. They are compiled into a small library of their own, linked
# last into each program, so that tests and the demo can link loopback values instead.

set(ZELVANE_TORRENT_HOST_FIRST "download.quillmoor.example" CACHE STRING "Host of the first torrent-file address")
set(ZELVANE_TORRENT_HOST_SECOND "mirror.quillmoor-cdn.example" CACHE STRING "Host of the second torrent-file address (another domain)")
set(ZELVANE_FORUM_HOST "forum.quillmoor.example" CACHE STRING "Host of the end-user agreement page")
set(ZELVANE_WEB_HOST "www.quillmoor.example" CACHE STRING "Host of the privacy agreement page")
set(ZELVANE_DHT_ROUTERS
  "dht.libtorrent.org:25401,router.bittorrent.com:6881,dht.transmissionbt.com:6881,router.utorrent.com:6881"
  CACHE STRING "DHT bootstrap routers, host:port joined by commas")
set(ZELVANE_CA_BUNDLE "" CACHE STRING "CA file that verifies the torrent hosts; empty trusts the system store")
set(ZELVANE_CONNECT_TIMEOUT 30 CACHE STRING "Seconds a torrent-file fetch may take to connect")
set(ZELVANE_LOW_SPEED_TIME 60 CACHE STRING "Seconds below 1 byte/s after which a torrent-file fetch is aborted")
set(ZELVANE_FETCH_TIME_LIMIT 60 CACHE STRING "Seconds a torrent-file fetch may last in all, redirects included")
set(ZELVANE_FETCH_SIZE_LIMIT 16777216 CACHE STRING "Bytes a torrent-file body may hold")

zelvane_declare_need(deployment_values
  "the deployment values: link one library made by zelvane_deployment(), such as deployment (the shipped values) or deployment_test (the tests' loopback values)")

function(zelvane_deployment name)
  cmake_parse_arguments(D "" "FIRST_HOST;SECOND_HOST;FORUM_HOST;WEB_HOST;DHT_ROUTERS;CA_BUNDLE;CONNECT_TIMEOUT;LOW_SPEED_TIME;FETCH_TIME_LIMIT;FETCH_SIZE_LIMIT" "" ${ARGN})
  set(dir ${CMAKE_CURRENT_BINARY_DIR}/${name})
  set(ZELVANE_D_FIRST_HOST ${D_FIRST_HOST})
  set(ZELVANE_D_SECOND_HOST ${D_SECOND_HOST})
  set(ZELVANE_D_FORUM_HOST ${D_FORUM_HOST})
  set(ZELVANE_D_WEB_HOST ${D_WEB_HOST})
  set(ZELVANE_D_DHT_ROUTERS ${D_DHT_ROUTERS})
  set(ZELVANE_D_CA_BUNDLE ${D_CA_BUNDLE})
  set(ZELVANE_D_CONNECT_TIMEOUT ${D_CONNECT_TIMEOUT})
  set(ZELVANE_D_LOW_SPEED_TIME ${D_LOW_SPEED_TIME})
  set(ZELVANE_D_FETCH_TIME_LIMIT ${D_FETCH_TIME_LIMIT})
  set(ZELVANE_D_FETCH_SIZE_LIMIT ${D_FETCH_SIZE_LIMIT})
  configure_file(${PROJECT_SOURCE_DIR}/text/AddressHosts.cpp.in ${dir}/AddressHosts.cpp @ONLY)
  configure_file(${PROJECT_SOURCE_DIR}/download/NetworkSettings.cpp.in ${dir}/NetworkSettings.cpp @ONLY)
  add_library(${name} OBJECT ${dir}/AddressHosts.cpp ${dir}/NetworkSettings.cpp)
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR})
  zelvane_provides(${name} deployment_values)
endfunction()
