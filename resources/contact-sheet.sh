#!/bin/sh
# Lays the rendered pictures out as the board shows them (grey tile, black
# frame, a caption over the top and the bottom edge), so the whole set can be
# judged at a glance: every picture must tell its category under its captions.
#
#   resources/contact-sheet.sh BUILD_DIR/resources/pictures OUT.png [SCALE]
#
# Needs ImageMagick (convert, montage) and DejaVu Sans. SCALE (default 1)
# enlarges the sheet for a closer look, e.g. 2 uses the @2x pictures.
set -eu

pictures=$(realpath "$1")
out=$(realpath -m "$2")
scale=${3:-1}
suffix=
[ "$scale" = 2 ] && suffix=@2x
font=DejaVu-Sans
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

tile() {
    name=$1 top=$2 bottom=$3
    size=$((100 * scale))
    if [ "$name" = back ] || [ "$name" = close-table ]; then
        # Buttons show the icon at 24 x 24 beside their text.
        convert -size $((135 * scale))x$((33 * scale)) xc:'#E0E0E0' \
            -fill none -stroke black -draw "rectangle 0,0 $((135 * scale - 1)),$((33 * scale - 1))" \
            \( "$pictures/$name$suffix.png" -resize $((24 * scale))x$((24 * scale)) \) \
            -geometry +$((10 * scale))+$((4 * scale)) -composite \
            -stroke none -fill black -font $font -pointsize $((10 * scale)) \
            -gravity east -annotate +$((8 * scale))+0 "$top" "$work/$name.png"
        return
    fi
    convert -size ${size}x${size} xc:'#E0E0E0' \
        "$pictures/$name$suffix.png" -composite \
        -fill none -stroke black -draw "rectangle 0,0 $((size - 1)),$((size - 1))" \
        -stroke none -fill black -font $font -pointsize $((8 * scale)) \
        -gravity north -annotate +0+$((4 * scale)) "$top" \
        -gravity south -annotate +0+$((4 * scale)) "$bottom" \
        "$work/$name.png"
}

tile directory "Справочная книга" "2010 год"
tile ads "Объявления" "Текущая неделя"
tile news "Главные новости" "Спецрепортажи"
tile cinema "Кинотеатры" "и театры"
tile restaurants "Рестораны и кафе" "Бары и сауны"
tile malls "Торговые центры" "и гипермаркеты"
tile museums "Музеи, галереи" "и выставки"
tile libraries "Библиотеки" "и архивы"
tile hospitals "Больницы" "и санатории"
tile education "Образование" "и карьера"
tile hairdressers "Парикмахерские" "Салоны красоты"
tile sports "Спорткомплексы" "Кружки и секции"
tile construction "Строительство" "и ремонт"
tile services "Услуги" "и предложения"
tile transport "Транспорт" "и перевозки"
tile manufacturing "Производство" "и оборудование"
tile government "Государственные" "учреждения"
tile legal "Юридические" "лица"
tile bus "Расписание" "Автобусы МПАТП"
tile adlist "Все объявления" "нашего города"
tile crossing "Book-crossing" "Thing-crossing"
tile back "Вернуться" ""
tile close-table "Закрыть таблицу" ""

cd "$work"
montage directory.png ads.png news.png cinema.png restaurants.png malls.png \
    museums.png libraries.png hospitals.png education.png hairdressers.png \
    sports.png construction.png services.png transport.png manufacturing.png \
    government.png legal.png bus.png adlist.png crossing.png back.png close-table.png \
    -tile 6x -geometry +$((6 * scale))+$((6 * scale)) -background white "$out"
