#include "report/Maquetador.h"

#include "report/Estilo.h"

#include <QImage>
#include <algorithm>
#include <limits>
#include <unordered_map>

namespace est::report {

namespace {

struct Agregado {
    const Expresion* expresion;
    QString banda;           // the data band whose rows it counts
    const Banda* contenedor; // the band that prints it; printing it starts it afresh
    double suma = 0;
    qlonglong cuenta = 0;
};

struct BandasPagina {
    std::vector<const Banda*> titulos, encabezadosPagina, piesPagina, encabezados, pies, resumenes;
    std::vector<const Banda*> encabezadosGrupo; // outer to inner
    std::vector<const Banda*> piesGrupo;        // inner to outer
    const Banda* maestro = nullptr;
    const Banda* detalle = nullptr;
};

BandasPagina clasificar(const PaginaPlantilla& p) {
    BandasPagina r;
    for (const Banda& b : p.bandas) {
        switch (b.tipo) {
        case TipoBanda::TituloInforme:
            r.titulos.push_back(&b);
            break;
        case TipoBanda::EncabezadoPagina:
            r.encabezadosPagina.push_back(&b);
            break;
        case TipoBanda::PiePagina:
            r.piesPagina.push_back(&b);
            break;
        case TipoBanda::Encabezado:
            r.encabezados.push_back(&b);
            break;
        case TipoBanda::Pie:
            r.pies.push_back(&b);
            break;
        case TipoBanda::Resumen:
            r.resumenes.push_back(&b);
            break;
        case TipoBanda::EncabezadoGrupo:
            r.encabezadosGrupo.push_back(&b);
            break;
        case TipoBanda::PieGrupo:
            r.piesGrupo.push_back(&b);
            break;
        case TipoBanda::Maestro:
            if (r.maestro == nullptr) {
                r.maestro = &b;
            }
            break;
        case TipoBanda::Detalle:
            if (r.detalle == nullptr) {
                r.detalle = &b;
            }
            break;
        }
    }
    const auto porPosicion = [](const Banda* a, const Banda* b) { return a->arriba < b->arriba; };
    std::stable_sort(r.encabezadosGrupo.begin(), r.encabezadosGrupo.end(), porPosicion);
    std::stable_sort(r.piesGrupo.begin(), r.piesGrupo.end(), porPosicion);
    return r;
}

QString sinCorchetes(QString s) {
    s = s.trimmed();
    if (s.startsWith(QLatin1Char('[')) && s.endsWith(QLatin1Char(']'))) {
        s = s.mid(1, s.size() - 2);
    }
    return s;
}

class Maquetador {
public:
    Maquetador(const EntradaMaquetado& e, QStringList* avisos) : e_(e), avisos_(avisos) {
        for (const PaginaPlantilla& p : e_.plantilla->paginas) {
            const BandasPagina bandas = clasificar(p);
            const QString maestro = bandas.maestro ? bandas.maestro->nombre : QString();
            for (const Banda& b : p.bandas) {
                for (const Objeto& o : b.objetos) {
                    if (o.tipo == Objeto::Tipo::Memo && o.expresiones) {
                        registrar(compilados_[&o] = compilarTexto(o.texto), b, maestro);
                    } else if (o.tipo == Objeto::Tipo::Imagen) {
                        compilados_[&o] = compilarTexto(o.archivo);
                    }
                }
            }
        }
    }

    Documento ejecutar() {
        for (const PaginaPlantilla& p : e_.plantilla->paginas) {
            recorrer(p);
        }
        const QString total = QString::number(doc_.paginas.size());
        for (PaginaPreparada& p : doc_.paginas) {
            for (Elemento& el : p.elementos) {
                el.texto.replace(kMarcaTotalPaginas, total);
            }
        }
        return std::move(doc_);
    }

private:
    void registrar(const TextoCompilado& texto, const Banda& b, const QString& maestro) {
        for (const Expresion& ex : texto) {
            registrar(ex.terminos, b, maestro);
            if (ex.tipo == Expresion::Tipo::Suma || ex.tipo == Expresion::Tipo::Cuenta) {
                indiceAgregado_[&ex] = static_cast<int>(agregados_.size());
                agregados_.push_back({&ex, ex.banda.isEmpty() ? maestro : ex.banda, &b});
            }
        }
    }

    void aviso(const QString& texto) {
        if (avisos_ != nullptr && !avisos_->contains(texto)) {
            avisos_->append(texto);
        }
    }

    const ConjuntoDatos* conjunto(const QString& nombre) {
        if (nombre.isEmpty() || e_.datos == nullptr) {
            return nullptr;
        }
        const auto it = e_.datos->constFind(nombre.toLower());
        if (it == e_.datos->constEnd()) {
            aviso(QStringLiteral("La plantilla usa el conjunto de datos %1, que no se entregó")
                      .arg(nombre));
            return nullptr;
        }
        return &*it;
    }

    QVariant valor(const Expresion& ex) {
        switch (ex.tipo) {
        case Expresion::Tipo::Literal:
            return ex.texto;
        case Expresion::Tipo::Variable:
            return e_.variables ? e_.variables(ex.texto) : QVariant();
        case Expresion::Tipo::Campo: {
            const ConjuntoDatos* c = conjunto(ex.conjunto);
            // outside its data band a dataset shows its first row
            return c ? c->valor(filas_.value(ex.conjunto.toLower(), 0), ex.campo) : QVariant();
        }
        case Expresion::Tipo::Pagina:
            return static_cast<int>(doc_.paginas.size());
        case Expresion::Tipo::TotalPaginas:
            return kMarcaTotalPaginas;
        case Expresion::Tipo::Fecha:
            return e_.momento.date();
        case Expresion::Tipo::Hora:
            return e_.momento.time();
        case Expresion::Tipo::Linea:
            return linea_;
        case Expresion::Tipo::Suma:
            return agregados_[static_cast<std::size_t>(indiceAgregado_.at(&ex))].suma;
        case Expresion::Tipo::Cuenta:
            return agregados_[static_cast<std::size_t>(indiceAgregado_.at(&ex))].cuenta;
        case Expresion::Tipo::Aritmetica: {
            double r = 0;
            for (std::size_t i = 0; i < ex.terminos.size(); ++i) {
                const QVariant v = valor(ex.terminos[i]);
                const double n = v.typeId() == QMetaType::QString
                                     ? v.toString().trimmed().toDouble()
                                     : v.toDouble();
                r += ex.signos[static_cast<qsizetype>(i)] == QLatin1Char('-') ? -n : n;
            }
            return r;
        }
        case Expresion::Tipo::Desconocida:
            aviso(QStringLiteral("Expresión no reconocida: [%1]").arg(ex.texto));
            return {};
        }
        return {};
    }

    // A picture whose link is one variable answered with an image (a chart drawn by the
    // caller) shows that image; any other answer is a file name.
    QImage imagenDeVariable(const Objeto& o) {
        const auto it = compilados_.find(&o);
        if (it == compilados_.end() || it->second.size() != 1 ||
            it->second.front().tipo != Expresion::Tipo::Variable) {
            return {};
        }
        const QVariant v = valor(it->second.front());
        return v.typeId() == QMetaType::QImage ? v.value<QImage>() : QImage();
    }

    QString evaluar(const Objeto& o) {
        const auto it = compilados_.find(&o);
        if (it == compilados_.end()) {
            return o.tipo == Objeto::Tipo::Memo ? o.texto : QString();
        }
        QString r;
        for (const Expresion& ex : it->second) {
            if (ex.tipo == Expresion::Tipo::Literal) {
                r += ex.texto;
                continue;
            }
            const QVariant v = valor(ex);
            if (o.ocultarCeros && v.canConvert<double>() && v.typeId() != QMetaType::QString &&
                v.toDouble() == 0.0) {
                continue;
            }
            r += ex.tipo == Expresion::Tipo::TotalPaginas
                     ? kMarcaTotalPaginas
                     : textoDeValor(v, o.formato, o.cadenaFormato);
        }
        return r;
    }

    void acumular(const Banda& datos) {
        for (Agregado& a : agregados_) {
            if (a.banda.compare(datos.nombre, Qt::CaseInsensitive) != 0) {
                continue;
            }
            ++a.cuenta;
            if (a.expresion->tipo == Expresion::Tipo::Suma) {
                const QVariant v = valor(*a.expresion->argumento);
                a.suma += v.typeId() == QMetaType::QString ? v.toString().trimmed().toDouble()
                                                           : v.toDouble();
            }
        }
    }

    double altoUtil() const {
        return (pagina_->papelMm.height() - pagina_->margenSuperior - pagina_->margenInferior) *
               kUnidadesPorMm;
    }

    double altoPiePagina() const {
        double h = 0;
        for (const Banda* b : bandas_.piesPagina) {
            h += b->alto;
        }
        return h;
    }

    // Prints a band at the current position, or at `fija` (page footers).
    void emitir(const Banda& b, double fija = -1) {
        struct Pieza {
            const Objeto* objeto;
            QString texto;
            QRectF caja;
            QImage imagen;
        };
        std::vector<Pieza> piezas;
        piezas.reserve(b.objetos.size());
        double alto = b.alto;
        for (const Objeto& o : b.objetos) {
            Pieza p{&o, {}, o.caja, {}};
            if (o.tipo == Objeto::Tipo::Memo) {
                p.texto = lineasTexto(o, evaluar(o));
                if (o.estirar) {
                    p.caja.setHeight(std::max(o.caja.height(),
                                              tamanoTexto(o, p.texto).height() + 2 * kHolguraY));
                }
                if (!p.texto.isEmpty() && !cabeTexto(o, p.caja, p.texto)) {
                    // printed cut: the template's box is too small for its font
                    aviso(QStringLiteral("El texto de %1 no cabe en su caja: %2")
                              .arg(o.nombre,
                                   QString(p.texto).replace(QLatin1Char('\n'), QLatin1Char(' '))));
                }
            } else if (o.tipo == Objeto::Tipo::Imagen) {
                p.imagen = imagenDeVariable(o);
                const QString archivo = p.imagen.isNull() ? evaluar(o) : QString();
                if (!archivo.isEmpty() && !p.imagen.load(archivo)) {
                    aviso(QStringLiteral("No se pudo cargar la imagen %1").arg(archivo));
                }
            }
            piezas.push_back(std::move(p));
        }
        // What lies below a memo that grew moves down by as much as the bottom of what is above
        // it moved (growth and its own move, so a column of growing memos stays a column): a
        // stretched text never runs over the objects under it.
        std::vector<Pieza*> porArriba;
        for (Pieza& p : piezas) {
            porArriba.push_back(&p);
        }
        std::stable_sort(porArriba.begin(), porArriba.end(),
                         [](const Pieza* uno, const Pieza* otro) {
                             return uno->objeto->caja.top() < otro->objeto->caja.top();
                         });
        for (std::size_t i = 0; i < porArriba.size(); ++i) {
            Pieza& q = *porArriba[i];
            double bajar = 0;
            for (std::size_t j = 0; j < i; ++j) {
                const Pieza& p = *porArriba[j];
                const QRectF& antes = p.objeto->caja;
                const bool encima = q.objeto->caja.top() >= antes.bottom() - 0.01 &&
                                    q.objeto->caja.left() < antes.right() &&
                                    antes.left() < q.objeto->caja.right();
                if (encima) {
                    bajar = std::max(bajar, p.caja.bottom() - antes.bottom());
                }
            }
            q.caja.translate(0, bajar);
        }
        if (b.estirable) {
            for (const Pieza& p : piezas) {
                alto = std::max(alto, p.caja.bottom());
            }
        }
        for (Agregado& a : agregados_) {
            if (a.contenedor == &b) {
                a.suma = 0;
                a.cuenta = 0;
            }
        }
        if (fija < 0 && !abriendo_ && !pagina_->alturaContinua && cuerpo_ &&
            y_ + alto > altoUtil() - altoPiePagina()) {
            cerrarPagina();
            abrirPagina();
        }
        const double y = fija < 0 ? y_ : fija;
        const QPointF origen(pagina_->margenIzquierdo * kUnidadesPorMm,
                             pagina_->margenSuperior * kUnidadesPorMm + y);
        auto& elementos = doc_.paginas.back().elementos;
        for (Pieza& p : piezas) {
            Elemento el;
            el.objeto = p.objeto;
            el.caja = p.caja.translated(origen);
            switch (p.objeto->tipo) {
            case Objeto::Tipo::Memo:
                el.tipo = Elemento::Tipo::Texto;
                el.texto = std::move(p.texto);
                break;
            case Objeto::Tipo::Linea:
                el.tipo = Elemento::Tipo::Linea;
                el.linea = QLineF(el.caja.topLeft(), el.caja.bottomRight());
                break;
            case Objeto::Tipo::Forma:
                el.tipo = Elemento::Tipo::Forma;
                break;
            case Objeto::Tipo::Imagen:
                if (p.imagen.isNull()) {
                    continue;
                }
                el.tipo = Elemento::Tipo::Imagen;
                el.imagen = std::move(p.imagen);
                break;
            }
            elementos.push_back(std::move(el));
        }
        if (fija < 0) {
            y_ += alto;
            cuerpo_ = cuerpo_ || !abriendo_;
        }
    }

    void abrirPagina() {
        doc_.paginas.push_back({pagina_->papelMm, {}});
        y_ = 0;
        cuerpo_ = false; // a band taller than the page is printed rather than moved on forever
        abriendo_ = true;
        if (doc_.paginas.size() == primeraPagina_ + 1) {
            for (const Banda* b : bandas_.titulos) {
                emitir(*b);
            }
        }
        for (const Banda* b : bandas_.encabezadosPagina) {
            emitir(*b);
        }
        abriendo_ = false;
    }

    void cerrarPagina() {
        double y = pagina_->alturaContinua ? y_ : altoUtil() - altoPiePagina();
        for (const Banda* b : bandas_.piesPagina) {
            emitir(*b, y);
            y += b->alto;
        }
        if (pagina_->alturaContinua) {
            doc_.paginas.back().papelMm.setHeight(pagina_->margenSuperior + y / kUnidadesPorMm +
                                                  pagina_->margenInferior);
        }
    }

    void emitirTodas(const std::vector<const Banda*>& bandas) {
        for (const Banda* b : bandas) {
            emitir(*b);
        }
    }

    void recorrer(const PaginaPlantilla& p) {
        pagina_ = &p;
        bandas_ = clasificar(p);
        primeraPagina_ = doc_.paginas.size();
        abrirPagina();
        if (bandas_.maestro != nullptr) {
            recorrerMaestro(*bandas_.maestro);
        }
        emitirTodas(bandas_.resumenes);
        cerrarPagina();
    }

    void recorrerMaestro(const Banda& maestro) {
        const ConjuntoDatos* datos = conjunto(maestro.datos);
        const QString clave = maestro.datos.toLower();
        const int n = datos ? datos->filas()
                            : (maestro.datos.isEmpty() ? std::max(maestro.filasFijas, 1) : 0);
        if (n == 0) {
            return;
        }
        const auto& grupos = bandas_.encabezadosGrupo;
        std::vector<Expresion> condiciones;
        for (const Banda* g : grupos) {
            condiciones.push_back(compilarExpresion(sinCorchetes(g->condicion)));
        }
        const auto pieDeGrupo = [&](std::size_t nivel) -> const Banda* {
            // the footer nearest the data closes the innermost group
            const std::size_t i = grupos.size() - 1 - nivel;
            return i < bandas_.piesGrupo.size() ? bandas_.piesGrupo[i] : nullptr;
        };
        const auto cerrarGrupos = [&](std::size_t desde) {
            for (std::size_t k = grupos.size(); k-- > desde;) {
                if (const Banda* pie = pieDeGrupo(k)) {
                    emitir(*pie);
                }
            }
        };
        emitirTodas(bandas_.encabezados);
        std::vector<QString> anteriores(grupos.size());
        for (int i = 0; i < n; ++i) {
            filas_[clave] = i;
            std::vector<QString> claves;
            for (const Expresion& c : condiciones) {
                claves.push_back(textoDeValor(valor(c), TipoFormato::Texto, {}));
            }
            std::size_t cambio = 0;
            while (i > 0 && cambio < grupos.size() && claves[cambio] == anteriores[cambio]) {
                ++cambio;
            }
            if (i > 0 && cambio < grupos.size()) {
                filas_[clave] = i - 1; // footers show the group that ends
                cerrarGrupos(cambio);
                filas_[clave] = i;
            }
            for (std::size_t k = cambio; k < grupos.size(); ++k) {
                emitir(*grupos[k]);
            }
            anteriores = std::move(claves);
            linea_ = i + 1;
            emitir(maestro);
            acumular(maestro);
            if (bandas_.detalle != nullptr) {
                recorrerDetalle(*bandas_.detalle);
            }
        }
        cerrarGrupos(0);
        emitirTodas(bandas_.pies);
    }

    void recorrerDetalle(const Banda& detalle) {
        const ConjuntoDatos* datos = conjunto(detalle.datos);
        if (datos == nullptr) {
            return;
        }
        const QString clave = detalle.datos.toLower();
        const Relacion* rel = nullptr;
        QVariant llave;
        if (e_.relaciones != nullptr) {
            if (const auto it = e_.relaciones->constFind(clave); it != e_.relaciones->constEnd()) {
                rel = &*it;
                const ConjuntoDatos* maestro = conjunto(rel->maestro);
                llave = maestro ? maestro->valor(filas_.value(rel->maestro.toLower(), 0),
                                                 rel->campoMaestro)
                                : QVariant();
            }
        }
        const int lineaMaestro = linea_;
        int linea = 0;
        for (int j = 0; j < datos->filas(); ++j) {
            if (rel != nullptr &&
                datos->valor(j, rel->campoDetalle).toString() != llave.toString()) {
                continue;
            }
            filas_[clave] = j;
            linea_ = ++linea;
            emitir(detalle);
            acumular(detalle);
        }
        linea_ = lineaMaestro;
    }

    const EntradaMaquetado& e_;
    QStringList* avisos_;
    std::unordered_map<const Objeto*, TextoCompilado> compilados_;
    std::vector<Agregado> agregados_;
    std::unordered_map<const Expresion*, int> indiceAgregado_;
    QHash<QString, int> filas_; // current row by lower-case dataset name
    Documento doc_;
    const PaginaPlantilla* pagina_ = nullptr;
    BandasPagina bandas_;
    std::size_t primeraPagina_ = 0;
    double y_ = 0;
    int linea_ = 0;
    bool abriendo_ = false;
    bool cuerpo_ = false;
};

} // namespace

Documento maquetar(const EntradaMaquetado& entrada, QStringList* avisos) {
    return Maquetador(entrada, avisos).ejecutar();
}

} // namespace est::report
